#pragma once

// The program's identity: name, version text, build number and brand colour, from one source (the
// project's version in CMake).

#include "engine/definitions.h"

#include <QString>
#include <array>

QString programName();
QString versionText();
QString programTitle(); // name and version text, as job names and footers show them
Rgb brandColour();

// The executable's file version: major, minor, release, build.
std::array<quint16, 4> fileVersion();
int buildNumber();
