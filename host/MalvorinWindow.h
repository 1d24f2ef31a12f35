// The stand-in host's window, captioned "Brennix": it starts the suite's three programs.
#pragma once

#include "Host.h"

#include <QMainWindow>
#include <QString>
#include <QStringList>

class QProcess;
class QPushButton;

class MalvorinWindow : public QMainWindow {
    Q_OBJECT
public:
    // `dir`: the demo folder (program and database folder); `programDir`: where the programs stand.
    MalvorinWindow(const QString &dir, const QString &programDir, QWidget *parent = nullptr);
    // A proof still being made is left to end, never cut off.
    ~MalvorinWindow() override;

    // The command line that starts the proof-of-submission generator for a declarant-year:
    // its document type and number, form 9572, its year and a new request number.
    static QString lineaComando9572Rep(const host::DeclarantYear &year);

private:
    void cmdVekt_Click();
    void cmdVektPar_Click();
    void cmd9572Rep_Click();

    QPushButton *addButton(const char *objectName, const QString &caption, const QString &program);
    // Sets `p` to run `program` in the demo folder, with the settings file found through WINDIR.
    void prepareProgram(QProcess &p, const QString &program, const QStringList &arguments) const;
    bool startProgram(const QString &program, const QStringList &arguments);
    // Runs 9572Rep for `year` and, once it ends with status 0, says that the proof was made and
    // where its files are (RPT and TMP under `dbPath`). A run that fails shows its own message.
    void startConstancia(const host::DeclarantYear &year, const std::string &dbPath);
    QString settingsPath() const;
    // The settings file's user and database folder, and the declarant-years that user registered;
    // false, after a message, when the database cannot be read.
    bool readDeclarantYears(std::string &user, std::string &dbPath, std::vector<host::DeclarantYear> &years);

    QString dir_;
    QString programDir_;
};
