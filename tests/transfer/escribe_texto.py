#!/usr/bin/python3
# Writes a "|"-separated text file for the import tests as a spreadsheet saves one with Python's
# csv writer: every row gets an empty last column, so each line ends with "|". Argument: a JSON
# object with "ruta", "codificacion" (cp1252, utf-8, utf-8-sig for UTF-8 behind its byte-order
# mark, utf-16 for a spreadsheet's "Unicode text", little-endian behind its mark, or utf-16-be+marca
# for big-endian behind its mark), "fin" (the line end) and "filas" (lists of texts).
import csv
import json
import sys

definicion = json.loads(sys.argv[1])
codificacion = definicion["codificacion"]
marca = codificacion.endswith("+marca")
with open(definicion["ruta"], "w", encoding=codificacion.removesuffix("+marca"), newline="") as archivo:
    if marca:
        archivo.write("\ufeff")
    escritor = csv.writer(archivo, delimiter="|", lineterminator=definicion.get("fin", "\r\n"))
    for fila in definicion["filas"]:
        escritor.writerow(fila + [""])
