#!/usr/bin/python3
"""Writes the text-file fixtures: files as the Windows programs wrote them, in a code page and
without a byte-order mark.

  cp1251.vsdb   a data base of three columns whose headers are Cyrillic, in Windows-1251
  cp1251.txt    a one-column table with a Cyrillic header, in Windows-1251
"""
import os

here = os.path.dirname(os.path.abspath(__file__))
lines = ["3", "4",
         "Время", "0,5", "1", "1,5",
         "Давление", "101,3", "99,8",
         "Опыт№1 (°С)", "-2", "3,25", "7"]
with open(os.path.join(here, "cp1251.vsdb"), "wb") as f:
    f.write("".join(line + "\r\n" for line in lines).encode("cp1251"))
with open(os.path.join(here, "cp1251.txt"), "wb") as f:
    f.write("".join(line + "\r\n" for line in ["Уровень, м", "1,5", "2"]).encode("cp1251"))
