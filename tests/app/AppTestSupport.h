#pragma once
// Shared by the shell tests: scripted answers to every modal question.

#include "app/Dialogs.h"
#include "support/TestSupport.h"

#include <deque>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace vm::test {

// Answers every question from its script and records what was asked.
class FakeDialogs : public Dialogs
{
public:
    SaveChangesAnswer saveAnswer = SaveChangesAnswer::cancel;
    std::vector<QString> saveQuestions;

    bool confirmAnswer = false;
    struct Confirmation
    {
        QString title, text, confirmLabel;
    };
    std::vector<Confirmation> confirmations;

    std::vector<std::pair<QString, QString>> warnings;

    std::optional<QString> nameAnswer;
    std::vector<std::pair<QString, QString>> nameQuestions;

    std::optional<QString> saveLocation;
    int saveLocationQuestions = 0;
    std::optional<QString> openLocation;
    int openLocationQuestions = 0;

    SaveChangesAnswer askSaveChanges(const QString &projectName) override
    {
        saveQuestions.push_back(projectName);
        return saveAnswer;
    }
    bool confirm(const QString &title, const QString &text, const QString &confirmLabel) override
    {
        confirmations.push_back({title, text, confirmLabel});
        return confirmAnswer;
    }
    void warn(const QString &title, const QString &text) override { warnings.emplace_back(title, text); }
    std::optional<QString> askName(const QString &title, const QString &current) override
    {
        nameQuestions.emplace_back(title, current);
        return nameAnswer;
    }
    std::optional<QString> chooseSaveLocation(const QString &, const QString &) override
    {
        ++saveLocationQuestions;
        return saveLocation;
    }
    std::optional<QString> chooseOpenLocation(const QString &) override
    {
        ++openLocationQuestions;
        return openLocation;
    }
};

} // namespace vm::test
