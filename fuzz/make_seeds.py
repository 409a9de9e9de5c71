#!/usr/bin/env python3
"""Writes the fuzzer's seed lists into fuzz/corpus: real design lists of each control class."""
import pathlib
import struct

INTEGER = {"Left", "Top", "Width", "Height", "Index", "TabIndex", "TabPanelIndex", "MinimumWidth",
           "MinimumHeight", "MaximumWidth", "MaximumHeight", "MacProcID", "Period",
           "MaximumCharactersAllowed", "ColumnCount", "DefaultRowHeight", "HeadingIndex",
           "_ScrollOffset", "_ScrollWidth", "Type", "DefaultLocation", "TextAlignment", "RunMode",
           "MacButtonStyle", "UnicodeMode", "GridLinesHorizontalStyle", "GridLinesVerticalStyle",
           "RowSelectionType"}
STRING = {"Name", "Title", "Text", "Caption", "FontName", "Tooltip", "InitialValue", "ColumnWidths",
          "Format", "Hint", "ValidationMask", "DataSource", "DataField", "InitialParent"}
COLOR = {"BackgroundColor", "TextColor"}
NO_INDEX = -2147483648


def encode(entries):
    out = b""
    for name, value in entries:
        out += name.encode("ascii") + b" "
        if name in INTEGER:
            out += struct.pack("<q", value)
        elif name in STRING:
            text = value.encode("utf-8")
            out += struct.pack("<I", len(text)) + text
        elif name in COLOR:
            out += struct.pack("<I", value)
        elif name == "FontSize":
            out += struct.pack("<f", value)
        elif name in ("LineHeight", "LineSpacing"):
            out += struct.pack("<d", value)
        elif name == "FontUnit":
            out += struct.pack("<B", value)
        else:  # Boolean
            out += b"\x01" if value else b"\x00"
    return out


def control(name, left, top, width, height, tab, index=NO_INDEX):
    return [("Name", name), ("Index", index), ("Left", left), ("Top", top), ("Width", width),
            ("Height", height), ("LockLeft", False), ("LockTop", False), ("LockRight", False),
            ("LockBottom", False), ("TabIndex", tab), ("TabPanelIndex", 0), ("TabStop", True)]


SEEDS = {
    "timer": [("RunMode", 2), ("Period", 1000), ("Enabled", True)],
    "card_canvas": control("FudaCanvas", 31, 75, 70, 160, 0, index=0) + [
        ("AllowAutoDeactivate", True), ("Enabled", True), ("Tooltip", ""),
        ("AllowFocusRing", True), ("Visible", True), ("AllowFocus", False), ("AllowTabs", False),
        ("Transparent", True), ("DoubleBuffer", False), ("Transparent", True),
        ("InitialParent", "CardCanvas$0")],
    "label_japanese": control("StaticText5", 156, 454, 38, 21, 8) + [
        ("AllowAutoDeactivate", True), ("Enabled", True), ("Tooltip", ""), ("Multiline", False),
        ("Selectable", False), ("TextAlignment", 0), ("TextColor", 0), ("Transparent", False),
        ("Text", "時間："), ("Visible", True), ("Bold", True), ("Italic", False),
        ("FontName", "MS 明朝"), ("Underline", False), ("FontSize", 12.0), ("FontUnit", 0),
        ("DataSource", ""), ("DataField", ""), ("InitialParent", "")],
    "text_area": control("OdaiField", 145, 4, 280, 41, 13) + [
        ("AllowAutoDeactivate", True), ("BackgroundColor", 0x00FFFFFF), ("HasBorder", True),
        ("Enabled", True), ("Format", ""), ("Tooltip", ""), ("HideSelection", True),
        ("LineHeight", 0.0), ("LineSpacing", 1.0), ("Multiline", True),
        ("UnicodeMode", 0), ("FontName", "MS明朝"), ("FontSize", 12.0), ("FontUnit", 0)],
    "listbox_rows": control("ListBox2", 796, 484, 170, 45, 15) + [
        ("_ScrollOffset", 0), ("_ScrollWidth", -1), ("ColumnCount", 1), ("ColumnWidths", ""),
        ("InitialValue", "あきのたの\u3000わかころもては\rはるすきて\u3000ころもほすてふ\r"),
        ("RowSelectionType", 0), ("FontName", "System"), ("FontSize", 12.0)],
    "window": [("Width", 560), ("Height", 562), ("Title", "Nimbrel(Mac)"),
               ("HasCloseButton", True), ("Resizeable", False), ("HasBackgroundColor", True),
               ("BackgroundColor", 0x00FF9029), ("MenuBarVisible", False), ("LiveResize", False)],
}

if __name__ == "__main__":
    folder = pathlib.Path(__file__).resolve().parent / "corpus"
    folder.mkdir(exist_ok=True)
    for name, entries in SEEDS.items():
        (folder / name).write_bytes(encode(entries))
