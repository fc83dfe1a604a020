#!/usr/bin/python3
"""Writes the macro-enabled workbook and template fixtures into this folder, all holding the cells
of cases_libreoffice.xlsx.

cases_libreoffice.xltx and cases_libreoffice.xlsm: LibreOffice (Debian: libreoffice-calc) saves
cases_libreoffice.xlsx as an Excel template and as an Excel macro-enabled workbook (its filter
"Calc MS Excel 2007 VBA XML"; the book has no macros, so no VBA project is written).
cases_vba.xlsm and cases_vba.xltm: LibreOffice's .xlsm with a VBA project part as Excel writes one
(xl/vbaProject.bin, its relationship from the workbook and its content type), the .xltm with the
workbook part typed as a macro-enabled template. The project is a compound file holding a PROJECT
stream only: the readers never open it.
Run: /usr/bin/python3 tests/data/workbook/make_template_fixtures.py
"""
import os
import shutil
import subprocess
import tempfile
import zipfile

from make_fixtures import compound_file

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.join(HERE, "cases_libreoffice.xlsx")
VBA_TYPE = "http://schemas.microsoft.com/office/2006/relationships/vbaProject"
MAIN_TYPES = {
    "xlsm": "application/vnd.ms-excel.sheet.macroEnabled.main+xml",
    "xltm": "application/vnd.ms-excel.template.macroEnabled.main+xml",
}
PROJECT = (b'ID="{5D1C4B2A-7F3E-4C1A-9B8D-2E6F0A1B3C4D}"\r\nDocument=ThisWorkbook/&H00000000\r\n'
           b'Name="VBAProject"\r\nHelpContextID="0"\r\nVersionCompatible32="393222000"\r\n'
           b'CMG="0000"\r\nDPB="0000"\r\nGC="0000"\r\n\r\n[Host Extender Info]\r\n'
           b'&H00000001={3832D640-CF90-11CF-8E43-00A0C911005A};VBE;&H00000000\r\n')


def office_copies():
    with tempfile.TemporaryDirectory() as work:
        profile = "-env:UserInstallation=file://" + os.path.join(work, "profile")
        for target in ("xltx", "xlsm:Calc MS Excel 2007 VBA XML"):
            subprocess.run(["soffice", profile, "--headless", "--convert-to", target, "--outdir",
                            work, SOURCE], check=True, stdout=subprocess.DEVNULL)
            ext = target.split(":")[0]
            shutil.copy(os.path.join(work, "cases_libreoffice." + ext), HERE)


def with_vba(ext):
    source = zipfile.ZipFile(os.path.join(HERE, "cases_libreoffice.xlsm"))
    with zipfile.ZipFile(os.path.join(HERE, "cases_vba." + ext), "w", zipfile.ZIP_DEFLATED) as z:
        for item in source.infolist():
            data = source.read(item.filename)
            if item.filename == "[Content_Types].xml":
                text = data.decode()
                text = text.replace(MAIN_TYPES["xlsm"], MAIN_TYPES[ext])
                text = text.replace(
                    "</Types>", '<Default Extension="bin" '
                    'ContentType="application/vnd.ms-office.vbaProject"/></Types>')
                data = text.encode()
            elif item.filename == "xl/_rels/workbook.xml.rels":
                data = data.decode().replace(
                    "</Relationships>", '<Relationship Id="rIdVba" Type="%s" '
                    'Target="vbaProject.bin"/></Relationships>' % VBA_TYPE).encode()
            z.writestr(item.filename, data)
        z.writestr("xl/vbaProject.bin", compound_file([("PROJECT", PROJECT)]))


if __name__ == "__main__":
    office_copies()
    for e in ("xlsm", "xltm"):
        with_vba(e)
