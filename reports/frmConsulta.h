// The frame the three query screens share: grid, row counter and the report buttons.
#pragma once

#include "Globals.h"
#include "ModeloConsulta.h"
#include "ModeloLista.h"
#include "SqlConsultas.h"

#include <QDialog>

#include <any>
#include <exception>
#include <optional>
#include <string>
#include <vector>

class LecturaAparte;
class QLabel;
class QPushButton;
class QTableView;

// What makes one query screen out of the frame.
struct DatosConsulta {
    std::string nombre;          // the window's name ("frmConsultasDocumIdentidad")
    std::string titulo;          // its caption, also the title of "No existen datos para visualizar"
    std::string tipoConsulta;    // PS_Tipo_Consulta: "1" name, "2" document, "3" operation type
    std::string codigoReporte;   // report code of its spool rows ("Vekt02")
    std::vector<std::string> botones;   // captions of Preliminar, Envio a Spool, Imprimir, Salir
};

// The grid columns of the queries by document and by name; the document number's caption differs.
std::vector<ColumnaConsulta> Columnas_Operaciones(const QString &tituloNumero);
// An amount cell: "##,###,###,###,###", nothing for a row without an amount (a lease).
QString Formato_Importe(const db::Value &v);

// A fixed modal window that lists the operations of the active declarant and year that match
// the screen's criterion, counts them and hands them to the query report: previewed by page
// range, printed, or written as a spool file. Nothing is listed until the screen runs a query.
class frmConsulta : public QDialog {
    Q_OBJECT
public:
    ~frmConsulta() override;

    // Controls; the data control datVekt is the grid's model.
    ModeloColumnas *datVekt = nullptr;
    QTableView *gridConsultar = nullptr;
    QLabel *lblContador = nullptr;
    QPushButton *cmdPreliminar = nullptr;
    QPushButton *cmdEnvioSpool = nullptr;
    QPushButton *cmdImprimir = nullptr;
    QPushButton *cmdSalir = nullptr;

    // Event handlers.
    void cmdPreliminar_Click();
    void cmdEnvioSpool_Click();
    void cmdImprimir_Click();
    void cmdSalir_Click();

    // True once a query has been handed to the grid (the report buttons refuse to act before).
    bool Consulta_Hecha() const { return consultaHecha_; }
    // Rows of the query that stands.
    long Filas() const { return filas_; }
    // A query is being read away from the window: the grid and counter still show the one before.
    bool Consultando() const;
    // Waits, with the busy cursor, until the query asked for last stands in the grid, counted.
    void Espera_Consulta();
    // The grid shows the first page of the last query while its rows are counted.
    bool Contando() const { return contando_; }
    // The rows of the paged query that stands have moved since it was read (another program wrote):
    // the same query is read again away from the window, and the grid keeps the row it stands on and
    // the rows in view. Nothing while a query is being read: it shows the rows as they are then.
    void Relee();

protected:
    // A screen whose queries are `paginadas` lists them in a grid read a page at a time, and reads
    // each query's count and first page away from the window (Reconsulta of ConsultaOperaciones).
    frmConsulta(const DatosConsulta &datos, std::vector<ColumnaConsulta> columnas, QWidget *parent,
                bool paginadas = false);

    // Twips (1440 an inch) in pixels, enlarged as much as the font is wider than the design's.
    int px(int twips) const;
    // Places a control, in twips.
    void Coloca(QWidget *control, int izquierda, int arriba, int ancho, int alto) const;
    // Builds the grid, counter and buttons below the screen's own controls, from `arriba` on;
    // the window is `ancho` twips wide.
    void Crea_Marco(int arriba, int ancho, int altoGrid);

    // The requery: the grid shows `consulta`, PRs_Consulta points at it and the counter shows
    // `cuenta` (the rows of the query when negative). A failure is reported and leaves the
    // screen usable with an empty list.
    void Reconsulta(const SqlConsulta &consulta, long cuenta = -1);
    // The requery of a paged screen. The first page and then the count are read on a connection
    // of their own, so that typing goes on meanwhile; a requery asked for before they come gives
    // them up. The grid and PRs_Consulta change together when the last one asked for has its first
    // page, and the counter and the scroll bar follow its count.
    void Reconsulta(const ConsultaOperaciones &consulta);
    // Shows the grid columns `visibles` with their widths in twips and hides every other.
    void Muestra_Columnas(const std::vector<std::pair<int, int>> &visibles);
    void Inicia_Consulta() { consultaHecha_ = false; }

    // The screen's filter texts into their globals, before the report is written.
    virtual void Copia_Filtros() {}
    // Preliminar has closed the page-range dialog.
    virtual void Tras_Rango() {}

    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *event) override;

    const DatosConsulta datos_;

private:
    // The report buttons' refusal: no query yet, or one without rows.
    bool Hay_Datos();
    // The columns widened to what they show, and the window with them (below).
    void Ajusta_Grilla();
    // Fits the window, its grid and its top frame to the columns a query shows: as wide as they
    // need to show whole, never narrower than the design nor wider than the screen; the buttons
    // keep their place at the right. Before the first query the design stands.
    void Ajusta_Ancho();
    // The report request of the screen for the file `archivo` of the report directory.
    void Prepara_Reporte(const std::string &archivo);

    // The query's rows are in the grid: its measures, the first row current, the counter.
    void Tras_Consulta();
    // The counter: the rows of the query, or that they are being counted.
    void Muestra_Contador();
    // A paged query's count and first page (`leido`, or the count alone after its first page) or
    // its failure, read from the file as it was at `sello` or later. `enSuLugar`: the grid keeps
    // its current and top rows, else it starts at the first.
    void Recibe(const ConsultaOperaciones &consulta, const std::optional<db::WriteStamp> &sello, std::any leido,
                std::exception_ptr fallo, bool enSuLugar);
    // Something has been written to the database since the paged query in the grid was read.
    bool Escrita_Tras_Lectura() const;
    // Before a move of the grid: when something has been written to the database since the paged
    // query was read, it is read again, waiting with the busy pointer, so that the move is made on
    // the list as it stands. The check alone costs next to nothing.
    void Al_Dia();
    // The grid's rows moved (the scroll bar, a key, the wheel): checked as Al_Dia does, and the
    // rows brought into view read.
    void Tras_Desplazamiento();
    // Reads the row `fila` of a paged grid, with the busy pointer set, unless it has been read.
    void Lee_Fila(int fila);

    LecturaAparte *lectura_ = nullptr;   // paged screens only
    std::optional<ConsultaOperaciones> ultima_;   // the paged query asked for last
    bool consultaHecha_ = false;
    bool contando_ = false;
    bool recibiendo_ = false;   // a reading's rows are being put in the grid
    int anchoDiseno_ = 0;   // the window's width as designed, in pixels
    long filas_ = 0;
};
