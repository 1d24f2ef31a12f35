// The main window of Vekt: menus, toolbar and status bar; leaving it ends the program.
#pragma once

#include <QMainWindow>

#include <array>
#include <initializer_list>

#include "Ventanas.h"

class BarradeEstadoKorvan;
class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QToolBar;
struct Resultado_Inicio;

class frmmenu : public QMainWindow {
    Q_OBJECT

public:
    // Builds the window and runs its load.
    explicit frmmenu(QWidget *parent = nullptr);
    ~frmmenu() override;

    // The main window of the run; null while there is none.
    static frmmenu *instancia();

    BarradeEstadoKorvan *BarradeEstadoKorvan1() const { return barra_; }
    // Toolbar1's button of index 1 to 8 (3, 4, 6 and 7 are separators).
    QAction *Boton(int indice) const;
    int HelpContextID() const { return contexto_ayuda_; }

    // The selection's view of the active declarant: the status bar shows it, the data items
    // and toolbar buttons 5 and 8 are enabled, and the rentas item is there only for "1998".
    void Muestra_Declarante(const QString &numdoc, const QString &razonsocial, const QString &periodo);
    // No declarant: the status bar is emptied; the data items, the rentas item (which keeps
    // its visibility) and toolbar buttons 5 and 8 are disabled.
    void Oculta_Declarante();

    // Stamps the data version "3.3" into every RUC declaration header of form "9572" that lacks it.
    void Compara_Montos();

    // Event handlers.
    void MDIForm_Load();
    void MDIForm_Unload();
    void Toolbar1_ButtonClick(int indice);
    void Picture1_GotFocus();
    void mnuSeleccionarDeclarante_Click();
    void mnuSalir_Click();
    void mnuCompraOtrasAdqBienesServicios_Click();
    void mnuVentasBienesPrestacionesServContratos_Click();
    void mnuArrendamientoLocalesComerciales_Click();
    void mnuOperacionesSeguros_Click();
    void mnuOperacionesTarjeta_Click();
    void mnuContIndep_Click();
    void mnuContNoIndep_Click();
    void mnuTransferenciaDatos_Click();
    void mnuPorTipoOperacion_Click();
    void mnuPorDocumentoIdentidad_Click();
    void mnuPorNombreRazSocial_Click();
    void mnuReporteConsolidado_Click();
    void mnuContenido_Click();
    void mnuAcercade_Click();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Crea_Menus();
    void Crea_Barra_Herramientas();
    void Crea_Area_Trabajo();
    QAction *Item(QMenu *menu, const char *nombre, const QString &titulo, void (frmmenu::*manejador)());
    QAction *Separador(QMenu *menu, const char *nombre);
    void Habilita_Datos(bool habilitar);
    // Shows a register's window; a table that holds no row of the active declarant-year first
    // gets the warning of `lineas`, and its Cancel opens nothing.
    void Abre_Registro(Ventana ventana, const char *tabla, std::initializer_list<const char *> lineas);
    void Abre_Consulta(Ventana ventana, bool consolidado);

    BarradeEstadoKorvan *barra_ = nullptr;
    QToolBar *Toolbar1 = nullptr;
    std::array<QAction *, 8> botones_{};
    QLabel *Picture1 = nullptr;
    QMdiArea *area_ = nullptr;
    int contexto_ayuda_ = 0;
    bool descargado_ = false;

    QAction *mnuSeleccionarDeclarante = nullptr, *mnuSalir = nullptr;
    QAction *mnuCompraOtrasAdqBienesServicios = nullptr, *mnuVentasBienesPrestacionesServContratos = nullptr,
            *mnuArrendamientoLocalesComerciales = nullptr, *mnuOperacionesSeguros = nullptr,
            *mnuOperacionesTarjeta = nullptr, *mnuContIndep = nullptr, *mnuContNoIndep = nullptr;
    QAction *mnuTransferenciaDatos = nullptr;
    QAction *mnuPorTipoOperacion = nullptr, *mnuPorDocumentoIdentidad = nullptr, *mnuPorNombreRazSocial = nullptr,
            *mnuReporteConsolidado = nullptr;
    QAction *mnuContenido = nullptr, *mnuAcercade = nullptr;
};

// Creates the main window of the run with start-up's caption for its first item and shows it
// modeless; the window deletes itself when it closes, which ends the program.
frmmenu *Muestra_Menu(const Resultado_Inicio &inicio);
