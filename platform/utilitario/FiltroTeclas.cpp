// Applies a typed-character filter to a line edit, as the key handlers of the entry boxes do.
#include "FiltroTeclas.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>

FiltroTeclas *FiltroTeclas::instala(QLineEdit *box, FiltroTecla filtro)
{
    // The box is the filter's parent, so it deletes the filter along with itself.
    return new FiltroTeclas(box, std::move(filtro));
}

FiltroTeclas::FiltroTeclas(QLineEdit *box, FiltroTecla filtro) : QObject(box), filtro_(std::move(filtro))
{
    box->installEventFilter(this);
}

QString FiltroTeclas::filtra(const QString &texto) const
{
    QString kept;
    // Whole code points reach the filter, so a character beyond the Basic Multilingual Plane is
    // judged as one; an answer of 0 drops it.
    for (uint c : texto.toUcs4()) {
        const char32_t k = filtro_(static_cast<char32_t>(c));
        if (k != 0) kept.append(QString::fromUcs4(&k, 1));
    }
    return kept;
}

bool FiltroTeclas::eventFilter(QObject *watched, QEvent *event)
{
    // The converted event sent below passes through this same filter; the flag lets it reach the
    // box as it is instead of being filtered again.
    if (reenviando_) return false;

    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const QString text = key->text();
        // Keys without text (arrows) and Ctrl or Meta shortcuts go on unfiltered.
        if (text.isEmpty() || key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) return false;
        for (QChar c : text)
            if (c.unicode() < 0x20 || c.unicode() == 0x7F) return false;   // editing keys
        const QString kept = filtra(text);
        if (kept == text) return false;
        if (!kept.isEmpty()) {
            // The key is sent again as a new press carrying the kept text, so the box applies
            // selection, maximum length and textEdited to it. Returning true eats the original;
            // when nothing is kept, it is only eaten.
            QKeyEvent converted(QEvent::KeyPress, key->key(), key->modifiers(), kept, key->isAutoRepeat());
            reenviando_ = true;
            QCoreApplication::sendEvent(watched, &converted);
            reenviando_ = false;
        }
        return true;
    }

    if (event->type() == QEvent::InputMethod) {
        auto *im = static_cast<QInputMethodEvent *>(event);
        const QString kept = filtra(im->commitString());
        if (kept == im->commitString()) return false;
        // The preedit text and attributes are kept and only the committed text is replaced; this
        // is sent even when nothing is kept, so the preedit still updates.
        QInputMethodEvent converted(im->preeditString(), im->attributes());
        converted.setCommitString(kept, im->replacementStart(), im->replacementLength());
        reenviando_ = true;
        QCoreApplication::sendEvent(watched, &converted);
        reenviando_ = false;
        return true;
    }
    return false;
}
