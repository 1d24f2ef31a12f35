// The run state of an import: what the dialog, the engines, the field rules, the log writer
// and the directory steps share while the import dialog is open.
#pragma once

#include <cstdint>
#include <string>

struct Estado_Transferencia {
    // Set by the dialog before each kind.
    std::string sDirectorio;       // chosen source directory
    std::string sCodOperacion;     // operation code of the kind ("01", "02", "03", "05")
    std::int16_t iPosIndicador = 0;   // position of the kind in a Declarados indicador
    bool bLogIniciado = false;     // the kind's log and listing were started in this run
    bool bCancelado = false;       // Salir was pressed during the run

    // The kind that runs.
    bool bEnTransaccion = false;   // the kind's transaction is open
    bool bDetener = false;         // the log could not be written: the kind stops
    std::string sArcErr;           // error-listing path of the running kind
    long nTransferidos = 0;        // rows stored by the running kind
    long nRechazados = 0;          // lines or rows rejected by the running kind
    bool bHuboRechazos = false;

    // The row being read.
    std::string sCodError;         // rejection code of the row
    std::string sTipoPer;          // counterpart's person type, two characters
    std::string sTipoDocInf;       // declarant's document type
    std::string sTipoDoc;          // counterpart's document type ("-" none)
    bool bSinDocumento = false;    // the counterpart has no document
    std::string gs_NumDoc;         // counterpart number as it will be stored
    bool bFilaSinError = true;     // storing the row raised no trapped error
    bool bSumarMonto = false;      // the row being stored counts toward the kind's total
    std::int64_t cyMontoFila = 0;  // IMPORTE_TOTAL of the row being stored

    // Whole soles. Each total keeps the value of the last run of its kind.
    std::int64_t cyTotalCompras = 0, cyTotalVentas = 0, cyTotalSeguros = 0, cyTotalTarjetas = 0;
    // Rows stored by the kind that ran last; set only when that kind ended normally.
    std::int64_t cyTransferidos = 0;

    // The running total of a destination register ("Compras" ...).
    std::int64_t &Total(const std::string &sName);
};
