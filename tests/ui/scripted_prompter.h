#pragma once

#include <deque>
#include <vector>

#include <QString>
#include <QStringList>

#include "ui/prompter.h"

namespace zelkor::testing {

// A prompter that records every message instead of showing it and answers
// questions and file dialogs from a script. Installed for its lifetime.
class ScriptedPrompter : public Prompter {
public:
    ScriptedPrompter() { SetPrompter(this); }
    ~ScriptedPrompter() override { SetPrompter(nullptr); }

    void ShowError(QWidget*, const QString& text, const QString& detail) override {
        errors << text;
        details << detail;
    }
    void ShowInformation(QWidget*, const QString& text) override { notices << text; }
    Answer AskYesNoCancel(QWidget*, const QString& text) override {
        questions << text;
        if (answers.empty()) return Answer::Cancel;
        const Answer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    QString ChooseOpenFile(QWidget*, const QString& startFolder) override {
        ++openDialogs;
        openStartFolders << startFolder;
        return openFile;
    }
    QString ChooseSaveFile(QWidget*, const QString& startName) override {
        saveStartNames << startName;
        return saveFile;
    }
    QString ChoosePictureFile(QWidget*, const QString& startName) override {
        pictureStartNames << startName;
        return pictureFile;
    }
    QString ChoosePhoneFile(QWidget*, const QString& startFolder, PhoneFileKind kind) override {
        phoneStartFolders << startFolder;
        phoneFileKinds.push_back(kind);
        return phoneFile;
    }
    void ShowPlainMessage(const QString& text) override { plainMessages << text; }
    QString ChooseFolder(QWidget*, const QString&, const QString&) override { return folder; }

    QStringList errors, details, notices, questions, plainMessages, openStartFolders,
        pictureStartNames;
    std::deque<Answer> answers;
    QString openFile, saveFile, pictureFile, phoneFile, folder;
    QStringList phoneStartFolders;  // the browse buttons' file dialogs
    std::vector<PhoneFileKind> phoneFileKinds;
    int openDialogs = 0;         // open file dialogs shown
    QStringList saveStartNames;  // the start name of each save dialog shown
};

}  // namespace zelkor::testing
