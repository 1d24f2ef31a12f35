// The status bar's panel of the form number, the year and the active declarant.
#pragma once

#include <QWidget>

class QLabel;

// Each property shows what was last written to it, and reading it gives that text back.
class BarradeEstadoKorvan : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString formulario READ formulario WRITE setFormulario)
    Q_PROPERTY(int estilo READ estilo WRITE setEstilo)
    Q_PROPERTY(QString periodo_ejercicio READ periodo_ejercicio WRITE setPeriodo_ejercicio)
    Q_PROPERTY(QString razonsocial READ razonsocial WRITE setRazonsocial)
    Q_PROPERTY(QString numdoc READ numdoc WRITE setNumdoc)

public:
    explicit BarradeEstadoKorvan(QWidget *parent = nullptr);

    QString formulario() const { return formulario_; }
    void setFormulario(const QString &v);
    // The numeric property: kept, not shown (the main window writes 0 and nothing reads it).
    int estilo() const { return estilo_; }
    void setEstilo(int v) { estilo_ = v; }
    QString periodo_ejercicio() const { return periodo_; }
    void setPeriodo_ejercicio(const QString &v);
    QString razonsocial() const { return razonsocial_; }
    void setRazonsocial(const QString &v);
    QString numdoc() const { return numdoc_; }
    void setNumdoc(const QString &v);

private:
    QLabel *Panel(const QString &nombre, int ancho);

    QString formulario_, periodo_, razonsocial_, numdoc_;
    int estilo_ = 0;
    QLabel *lblFormulario, *lblPeriodo, *lblRazonSocial, *lblNumDoc;
};
