// malvorin: "malvorin init DIR" prepares the demo folder; "malvorin DIR" shows the host's window.
#include "DbError.h"
#include "Host.h"
#include "MalvorinWindow.h"
#include "QtMsgBox.h"

#include <QApplication>
#include <QCoreApplication>

#include <cstdio>
#include <cstring>
#include <stdexcept>

int main(int argc, char **argv)
{
    if (argc == 3 && std::strcmp(argv[1], "init") == 0) {
        QCoreApplication app(argc, argv);
        try {
            host::initDemo(argv[2], QCoreApplication::applicationDirPath().toStdString());
        } catch (const db::DbError &e) {
            std::fprintf(stderr, "Error %d: %s\n", e.number(), e.what());
            return 1;
        } catch (const std::exception &e) {
            std::fprintf(stderr, "%s\n", e.what());
            return 1;
        }
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "init") != 0) {
        QApplication app(argc, argv);
        // The host's messages are boxes on the desktop, like the suite's own.
        msgbox::installQtPresenter();
        MalvorinWindow w(QString::fromLocal8Bit(argv[1]), QCoreApplication::applicationDirPath());
        w.show();
        return app.exec();
    }
    std::fprintf(stderr, "Uso: malvorin init CARPETA | malvorin CARPETA\n");
    return 2;
}
