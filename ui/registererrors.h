#pragma once

// The register's refusals in the interface language, as the register window and its dialogs say them:
// the layer (register/registerservice.h) says what was refused and why, this says it to the user.

#include "register/registerservice.h"

#include <QString>
#include <stdexcept>

// A caption's text as a screen reader should say it: no mnemonic marker, no trailing colon.
QString spokenCaption(const QString &caption);

QString messageOf(const RegisterProblem &problem);

// The outputs per stroke a gun point takes, in grams or in ounces.
QString gunOutputRangeText(UnitSystem units);

// A register's refusal in the interface language, the problem kept for the actions that answer a kind
// of their own (a conflict asks again).
class StoreFailure : public std::runtime_error
{
public:
    explicit StoreFailure(const RegisterProblem &problem);
    const RegisterProblem &problem() const { return m_problem; }

private:
    RegisterProblem m_problem;
};

// Runs a store operation; a RegisterError leaves it as a StoreFailure.
template <typename Action> void translatingErrors(Action &&action)
{
    try {
        action();
    } catch (const RegisterError &error) {
        throw StoreFailure(RegisterProblem::of(error));
    }
}

// The value of an operation of the register; its problem leaves as a StoreFailure.
template <typename T> T taken(RegisterResult<T> result)
{
    if (!result)
        throw StoreFailure(result.problem());
    return *std::move(result);
}

void taken(const RegisterResult<void> &result);
