// The status bar's panel: one sunken label per shown property.
#include "BarradeEstadoKorvan.h"

#include <QHBoxLayout>
#include <QLabel>

// Lays out four sunken plain-text labels in a row, the name label taking the spare stretch; each
// setter stores its value and shows it, with a caption for all but the name. Setting the name also
// widens its label, and the window when it is too narrow, so the whole name fits.
BarradeEstadoKorvan::BarradeEstadoKorvan(QWidget *parent) : QWidget(parent)
{
    auto *fila = new QHBoxLayout(this);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->setSpacing(3);
    lblFormulario = Panel("lblFormulario", 110);
    lblPeriodo = Panel("lblPeriodo", 110);
    lblNumDoc = Panel("lblNumDoc", 150);
    lblRazonSocial = Panel("lblRazonSocial", 0);
    fila->addWidget(lblFormulario);
    fila->addWidget(lblPeriodo);
    fila->addWidget(lblNumDoc);
    fila->addWidget(lblRazonSocial, 1);
}

// Labels are children of the bar, which deletes them; width 0, used for the name, sets no minimum.
QLabel *BarradeEstadoKorvan::Panel(const QString &nombre, int ancho)
{
    auto *panel = new QLabel(this);
    panel->setObjectName(nombre);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setTextFormat(Qt::PlainText);
    if (ancho > 0) panel->setMinimumWidth(ancho);
    return panel;
}

void BarradeEstadoKorvan::setFormulario(const QString &v)
{
    formulario_ = v;
    lblFormulario->setText("Formulario: " + v);
}

void BarradeEstadoKorvan::setPeriodo_ejercicio(const QString &v)
{
    periodo_ = v;
    lblPeriodo->setText("Ejercicio: " + v);
}

void BarradeEstadoKorvan::setRazonsocial(const QString &v)
{
    razonsocial_ = v;
    lblRazonSocial->setText(v);
    // The whole name shows: the panel keeps its width and the window grows to it when needed.
    lblRazonSocial->setMinimumWidth(lblRazonSocial->sizeHint().width());
    // When the bar has no parent window, window() is the bar itself and nothing is resized.
    if (QWidget *ventana = window(); ventana != this && ventana->width() < ventana->minimumSizeHint().width())
        ventana->resize(ventana->minimumSizeHint().width(), ventana->height());
}

void BarradeEstadoKorvan::setNumdoc(const QString &v)
{
    numdoc_ = v;
    lblNumDoc->setText("RUC: " + v);
}
