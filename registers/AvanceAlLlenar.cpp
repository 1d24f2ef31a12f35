// The focus moves on from a text box that a typed key has filled.
#include "AvanceAlLlenar.h"

#include <QKeyEvent>
#include <QLineEdit>

AvanceAlLlenar *AvanceAlLlenar::instala(QLineEdit *caja, int largo, std::function<void()> avanza)
{
    return new AvanceAlLlenar(caja, largo, std::move(avanza));
}

AvanceAlLlenar::AvanceAlLlenar(QLineEdit *caja, int largo, std::function<void()> avanza)
    : QObject(caja), caja_(caja), largo_(largo), avanza_(std::move(avanza))
{
    caja->installEventFilter(this);
    connect(caja, &QLineEdit::textEdited, this, &AvanceAlLlenar::editado);
}

bool AvanceAlLlenar::eventFilter(QObject *watched, QEvent *event)
{
    (void)watched;
    if (event->type() == QEvent::KeyPress) {
        const QString texto = static_cast<QKeyEvent *>(event)->text();
        tecleado_ = !texto.isEmpty() && texto.at(0).unicode() >= 0x20 && texto.at(0).unicode() != 0x7F;
    } else if (event->type() == QEvent::KeyRelease || event->type() == QEvent::FocusOut) {
        tecleado_ = false;
    }
    return false;
}

void AvanceAlLlenar::editado()
{
    if (!tecleado_ || caja_->text().length() <= largo_) return;
    tecleado_ = false;
    // The box finishes the key (its cursor, its signals) before the focus leaves it.
    QMetaObject::invokeMethod(this, [this] { avanza_(); }, Qt::QueuedConnection);
}
