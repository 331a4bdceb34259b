#pragma once

// The program's identity: name, version text, build number and brand colour, from one source (the
// project's version in CMake).

#include "rlDef.h"

#include <QString>
#include <array>

QString ProgramName();
QString VersionText();
QString ProgramTitle(); // name and version text, as job names and footers show them
Rgb BrandColour();

// The executable's file version: major, minor, release, build.
std::array<quint16, 4> FileVersion();
int BuildNumber();
