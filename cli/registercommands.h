#pragma once

// The register's commands of relubra-calc: the due list, import and export, each one operation of the
// register's layer (register/registerservice.h) in the command line's own words. The round's commands
// are cli/round.h's. Each returns the exit status: 0; 1 for an import whose rows were refused; 2 with
// the reason on standard error.

#include <QString>

// --due DAYS: the points due within days from today, as CSV on standard output; the register is only
// read.
int listDuePoints(const QString &registerPath, int days);
// --import POINTS.csv, all or nothing; a register not there yet is made once the file passed.
int importPoints(const QString &registerPath, const QString &csvPath);
// --export POINTS.csv: every point; the register is only read.
int exportPoints(const QString &registerPath, const QString &csvPath);
