// The stand-in host's window, captioned "Brennix": it starts the suite's three programs.
#pragma once

#include <QMainWindow>
#include <QString>
#include <QStringList>

class QPushButton;

class MalvorinWindow : public QMainWindow {
    Q_OBJECT
public:
    // `dir`: the demo folder (program and database folder); `programDir`: where the programs stand.
    MalvorinWindow(const QString &dir, const QString &programDir, QWidget *parent = nullptr);

    // The command line that starts the proof-of-submission generator for the settings file's
    // user: the first RUC declarant, form 9572, the current year. Empty when the user has none.
    QString lineaComando9572Rep() const;

private:
    void cmdVekt_Click();
    void cmdVektPar_Click();
    void cmd9572Rep_Click();

    QPushButton *addButton(const char *objectName, const QString &caption, const QString &program);
    bool startProgram(const QString &program, const QStringList &arguments);
    QString settingsPath() const;

    QString dir_;
    QString programDir_;
};
