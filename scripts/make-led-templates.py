#!/usr/bin/python3
"""Writes the LED report templates of data/: "LEDTemplate.xlsx" (inches) and
"LEDTemplateZUMAL_<EN|FR|DE>.xlsx" (metric), each with the report worksheet
"Sheet1" (a title, the job lines and the column headings in row 7, so that
the report starts in row 8 with the default configuration's columns A to O)
and the picture worksheet "Sheet2"; and the module database workbook
"LEDDatabase.xlsx" (the title in A1, the column headings in row 4, the
modules from row 5 in columns A to Q). Run it with Debian's python3-openpyxl:
    /usr/bin/python3 scripts/make-led-templates.py
"""
import os

from openpyxl import Workbook
from openpyxl.styles import Border, Font, PatternFill, Side

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "..", "data")

TEXTS = {
    "en": {
        "title": "LED Report",
        "job": ["Job:", "Customer:", "Date:"],
        "picture": "Layout",
        "inch": ["Run #", "Brand", "Part #", "Letters", "Modules / Run", "Modules / Letter",
                 "Watts / Run", "Watts / Letter", "Area (sq ft)", "Density (modules / sq ft)",
                 "Edge Length (ft)", "Lumens", "Module Cost", "Power Supply", "PS Cost"],
        "metric": ["Run #", "Brand", "Part #", "Letters", "Modules / Run", "Modules / Letter",
                   "Watts / Run", "Watts / Letter", "Area (m\u00b2)", "Density (modules / m\u00b2)",
                   "Edge Length (m)", "Lumens", "Module Cost", "Power Supply", "PS Cost"],
    },
    "fr": {
        "title": "Rapport LED",
        "job": ["Projet :", "Client :", "Date :"],
        "picture": "Implantation",
        "metric": ["N\u00b0 de circuit", "Marque", "R\u00e9f\u00e9rence", "Lettres",
                   "Modules / circuit", "Modules / lettre", "Watts / circuit", "Watts / lettre",
                   "Surface (m\u00b2)", "Densit\u00e9 (modules / m\u00b2)", "Longueur de bord (m)",
                   "Lumens", "Co\u00fbt des modules", "Alimentation", "Co\u00fbt alimentation"],
    },
    "de": {
        "title": "LED-Bericht",
        "job": ["Auftrag:", "Kunde:", "Datum:"],
        "picture": "Layout",
        "metric": ["Kreis Nr.", "Marke", "Teilenummer", "Buchstaben", "Module / Kreis",
                   "Module / Buchstabe", "Watt / Kreis", "Watt / Buchstabe", "Fl\u00e4che (m\u00b2)",
                   "Dichte (Module / m\u00b2)", "Kantenl\u00e4nge (m)", "Lumen", "Modulkosten",
                   "Netzteil", "Netzteilkosten"],
    },
}


def make(path, language, units):
    texts = TEXTS[language]
    book = Workbook()
    sheet = book.active
    sheet.title = "Sheet1"
    bold = Font(bold=True)
    sheet["A1"] = texts["title"]
    sheet["A1"].font = bold
    for i, label in enumerate(texts["job"]):
        sheet.cell(row=3 + i, column=1, value=label).font = bold
    fill = PatternFill(fill_type="solid", fgColor="FFD9E1F2")
    thin = Side(style="thin", color="FF000000")
    for column, heading in enumerate(texts[units], start=1):
        cell = sheet.cell(row=7, column=column, value=heading)
        cell.font = bold
        cell.fill = fill
        cell.border = Border(left=thin, right=thin, top=thin, bottom=thin)
        letter = cell.column_letter
        sheet.column_dimensions[letter].width = max(10, len(heading) + 2)
    pictures = book.create_sheet("Sheet2")
    pictures["A1"] = texts["picture"]
    pictures["A1"].font = bold
    book.save(path)


# The module database workbook's columns, as the module export writes them
# and the data sheet import reads them.
DATABASE_HEADINGS = ["Brand", "Module Name", "Part Number", "Length", "Width", "Depth", "LEDs",
                     "Watts", "Color (RGB)", "Modules/ft", "Edge Gap", "Middle Gap", "End Gap",
                     "Spread Angle", "Lumens", "Max C.C.", "Min C.C."]


def make_database(path):
    book = Workbook()
    sheet = book.active
    sheet.title = "Sheet1"
    bold = Font(bold=True)
    sheet["A1"] = "Lumaform Specifications"
    sheet["A1"].font = bold
    fill = PatternFill(fill_type="solid", fgColor="FFD9E1F2")
    thin = Side(style="thin", color="FF000000")
    for column, heading in enumerate(DATABASE_HEADINGS, start=1):
        cell = sheet.cell(row=4, column=column, value=heading)
        cell.font = bold
        cell.fill = fill
        cell.border = Border(left=thin, right=thin, top=thin, bottom=thin)
        sheet.column_dimensions[cell.column_letter].width = max(10, len(heading) + 2)
    sheet.column_dimensions["B"].width = 30
    book.save(path)


if __name__ == "__main__":
    make_database(os.path.join(DATA, "LEDDatabase.xlsx"))
    make(os.path.join(DATA, "LEDTemplate.xlsx"), "en", "inch")
    for language in ("en", "fr", "de"):
        make(os.path.join(DATA, "LEDTemplateZUMAL_%s.xlsx" % language.upper()), language, "metric")
