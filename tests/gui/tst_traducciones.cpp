// Qt's own texts in Spanish in every program that links the window layer: the context menu of a
// text box and the standard buttons Qt captions by itself.
#include "Traducciones.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTranslator>
#include <QtTest>

#include <memory>

namespace {

// The entries of a menu as the user reads them: without the access-key mark and the shortcut.
QStringList Entradas(const QMenu *menu)
{
    QStringList entradas;
    for (const QAction *accion : menu->actions())
        if (!accion->isSeparator()) entradas << accion->text().section('\t', 0, 0).remove('&');
    return entradas;
}

} // namespace

class TstTraducciones : public QObject {
    Q_OBJECT

private slots:
    // Loaded when the application starts, with no call of the program's own.
    void contextMenuOfATextBox()
    {
        QLineEdit caja;
        caja.setText(QStringLiteral("ÑANDÚ"));
        caja.show();
        QContextMenuEvent evento(QContextMenuEvent::Keyboard, QPoint(5, 5), caja.mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(&caja, &evento);
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QCOMPARE(Entradas(menu), (QStringList{"Deshacer", "Rehacer", "Cortar", "Copiar", "Pegar", "Eliminar",
                                              "Seleccionar todo"}));
        menu->close();
    }

    // A text area's menu says the same.
    void contextMenuOfATextArea()
    {
        QPlainTextEdit area;
        area.setPlainText(QStringLiteral("ÑANDÚ"));
        area.selectAll();
        std::unique_ptr<QMenu> menu(area.createStandardContextMenu());
        QCOMPARE(Entradas(menu.get()), (QStringList{"Deshacer", "Rehacer", "Cortar", "Copiar", "Pegar", "Eliminar",
                                                    "Seleccionar todo"}));
    }

    void standardButtons()
    {
        QDialogButtonBox botones(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Yes |
                                 QDialogButtonBox::No);
        QCOMPARE(botones.button(QDialogButtonBox::Cancel)->text().remove('&'), QStringLiteral("Cancelar"));
        QCOMPARE(botones.button(QDialogButtonBox::Yes)->text().remove('&'), QStringLiteral("Sí"));
    }

    // A second call loads nothing more.
    void installedOnce()
    {
        QVERIFY(plataforma::Instala_Traducciones());
        QCOMPARE(qApp->findChildren<QTranslator *>(QString(), Qt::FindDirectChildrenOnly).size(), 2);
    }
};

QTEST_MAIN(TstTraducciones)
#include "tst_traducciones.moc"
