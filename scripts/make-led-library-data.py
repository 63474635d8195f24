#!/usr/bin/python3
"""Writes the LED letter library's default data of data/LED/Library/:
"ledspecs.xml", a small spec sheet in the XML Spreadsheet 2003 form (one font,
two letter sizes, two depth ranges of one series); "FontLayoutTemplates/
<font>.lm", the font template layout of that font (a few block letters, "X"
among them, on one baseline with a guide under them); and
"cabinet_pop_spreadsheet.xlsx", the pop test runner's workbook (headings in
rows 1 to 5, test cases from row 6). Run it with Debian's python3-openpyxl:
    /usr/bin/python3 scripts/make-led-library-data.py
"""
import os

from openpyxl import Workbook

HERE = os.path.dirname(os.path.abspath(__file__))
LIBRARY = os.path.join(HERE, "..", "data", "LED", "Library")
FONT = "Luma Sans"
SERIES = "Channel"

SPECS = """<?xml version="1.0" encoding="UTF-8"?>
<?mso-application progid="Excel.Sheet"?>
<Workbook xmlns="urn:schemas-microsoft-com:office:spreadsheet"
 xmlns:o="urn:schemas-microsoft-com:office:office"
 xmlns:x="urn:schemas-microsoft-com:office:excel"
 xmlns:ss="urn:schemas-microsoft-com:office:spreadsheet">
 <Styles>
  <Style ss:ID="Default" ss:Name="Normal"><Font ss:FontName="Arial"/></Style>
  <Style ss:ID="s21"><Font ss:FontName="Arial" ss:Color="#FF0000"/></Style>
 </Styles>
 <Worksheet ss:Name="Specs">
  <Table>
   <Row><Cell><Data ss:Type="String">Font:</Data></Cell><Cell><Data ss:Type="String">{font}</Data></Cell></Row>
   <Row><Cell><Data ss:Type="String">Series:</Data></Cell><Cell><Data ss:Type="String">{series}</Data></Cell></Row>
   <Row><Cell><Data ss:Type="String">Letter Sizes:</Data></Cell><Cell/><Cell><Data ss:Type="Number">12</Data></Cell><Cell><Data ss:Type="Number">18</Data></Cell></Row>
   <Row><Cell><Data ss:Type="String">Pop:</Data></Cell><Cell><Data ss:Type="String">3-5</Data></Cell><Cell><Data ss:Type="Number">3</Data></Cell><Cell><Data ss:Type="Number">2.5</Data></Cell></Row>
   <Row><Cell><Data ss:Type="String">Pop:</Data></Cell><Cell><Data ss:Type="String">5-7</Data></Cell><Cell><Data ss:Type="Number">4</Data></Cell><Cell ss:StyleID="s21"><Data ss:Type="Number">3.5</Data></Cell></Row>
   <Row><Cell><Data ss:Type="String">END</Data></Cell></Row>
  </Table>
 </Worksheet>
</Workbook>
"""

# Block letters on a 1-inch cap height: outlines as (x, y) corners, each a
# closed loop, the letter's left edge at x 0.
LETTERS = {
    "L": [[(0, 0), (0, 1), (0.25, 1), (0.25, 0.22), (0.7, 0.22), (0.7, 0)]],
    "X": [[(0, 0), (0.25, 0), (0.4, 0.35), (0.55, 0), (0.8, 0), (0.53, 0.5), (0.8, 1), (0.55, 1),
           (0.4, 0.65), (0.25, 1), (0, 1), (0.27, 0.5)]],
    "T": [[(0.3, 0), (0.3, 0.78), (0, 0.78), (0, 1), (0.85, 1), (0.85, 0.78), (0.55, 0.78),
           (0.55, 0)]],
    "E": [[(0, 0), (0, 1), (0.7, 1), (0.7, 0.8), (0.25, 0.8), (0.25, 0.6), (0.6, 0.6), (0.6, 0.4),
           (0.25, 0.4), (0.25, 0.2), (0.7, 0.2), (0.7, 0)]],
}


def graphic(name, loops, x0, link):
    xs = [x for loop in loops for x, _ in loop]
    ys = [y for loop in loops for _, y in loop]
    vectors = []
    for loop in loops:
        (sx, sy), rest = loop[0], loop[1:]
        vectors.append(f'<v t="65" x="{sx + x0:g}" y="{sy:g}"/>')
        vectors += [f'<v t="66" x="{x + x0:g}" y="{y:g}"/>' for x, y in rest]
        vectors.append(f'<v t="82" x="{sx + x0:g}" y="{sy:g}"/>')
    return f"""<graphic name="{name}" template-text="" type="2049" type2="0" ownerid="0" w="{max(xs) - min(xs):g}" h="{max(ys) - min(ys):g}" ibl="{min(xs) + x0:g}" ibb="{min(ys):g}" ibr="{max(xs) + x0:g}" ibt="{max(ys):g}" x="0" y="0" scale="1" xscale="1" rotation="0" hslant="0" vslant="0" align="0" flags="0" flags2="603979776" flags3="4160" flags4="0" flags5="0" flags6="2147483680" flags7="0">
<text font="" copy="{name}" line-spacing="0.5" word-spacing="100" char-spacing="1"/>
<fill-color name="" palette="" type="0" c1="0" c2="0" c3="0" c4="0"/>
<stroke style="0" width="0" end-cap-type="0" join-type="0">
<color name="" palette="" type="0" c1="0" c2="0" c3="0" c4="0"/>
</stroke>
<layer id="0"/>
<link-id low="{link}" high="42"/>
<source-id low="0" high="0"/>
<vectors>
{chr(10).join(vectors)}
</vectors>
</graphic>
"""


def template():
    parts, x = [], 1.0
    for i, (name, loops) in enumerate(LETTERS.items()):
        parts.append(graphic(name, loops, x, 5000 + i))
        x += max(px for loop in loops for px, _ in loop) + 0.3
    return f"""<?xml version="1.0" encoding="UTF-8"?>

<layout>
<header file-version="1.1" created-by-version="" creation-time="" width="{x + 1:g}" height="3" latest-snapshot-number="0">
<options show-loop-dir="0" show-fills="0" auto-square="0" show-guides="1" show-rulers="0" flags2="0" truetype-stats-mode="1"/>
<grid width="0.5" height="0.5" show="0" snap="0" grid-mode-shift-x="0" grid-mode-shift-y="0"/>
<guides>
<guideline type="1" x="0" y="0" angle="0"/>
</guides>
<layers>
<layer layer-name="Layer 1" flags="767" id="0" name="0,0,0" palette="" type="1" c1="0" c2="0" c3="0" c4="0"/>
</layers>
</header>
<graphics>
{"".join(parts)}</graphics>
</layout>
"""


def cabinet():
    book = Workbook()
    sheet = book.active
    sheet.title = "Tests"
    sheet["A1"] = "Cabinet population tests"
    for column, text in zip("ABCDE", ["Module", "Depth (mm)", "Width (mm)", "Height (mm)",
                                      "Target cd/m2"]):
        sheet[f"{column}5"] = text
    rows = [("UNIVERSAL Channel 3", 100, 600, 400, 250), ("SIGNLED SL-3W", 125, 900, 600, 300),
            ("XYZ Metric 2", 80, 450, 300, 200), ("NULL", 0, 0, 0, 0)]
    for r, values in enumerate(rows, start=6):
        for column, value in zip("ABCDE", values):
            sheet[f"{column}{r}"] = value
    book.save(os.path.join(LIBRARY, "cabinet_pop_spreadsheet.xlsx"))


def main():
    os.makedirs(os.path.join(LIBRARY, "FontLayoutTemplates"), exist_ok=True)
    with open(os.path.join(LIBRARY, "ledspecs.xml"), "w", encoding="utf-8") as out:
        out.write(SPECS.format(font=FONT, series=SERIES))
    with open(os.path.join(LIBRARY, "FontLayoutTemplates", FONT + ".lm"), "w",
              encoding="utf-8") as out:
        out.write(template())
    cabinet()


if __name__ == "__main__":
    main()
