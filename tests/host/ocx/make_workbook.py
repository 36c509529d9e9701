"""Writes a workbook of asset cards as an office program would, for the control's workbook import.

Usage: make_workbook.py OUTPUT_FILE
"""
import datetime
import os
import sys

import xlwt


def main(path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    book = xlwt.Workbook(encoding="utf-8")
    sheet = book.add_sheet("卡片")
    date = xlwt.XFStyle()
    date.num_format_str = "yyyy-mm-dd"
    # A title line, a line of notes that the template passes over, then the cards.
    for col, title in enumerate(["编号", "名称", "分类", "数量", "单价", "价值", "取得日期"]):
        sheet.write(0, col, title)
    sheet.write(1, 0, "说明")
    sheet.write(1, 1, "本表由资产系统导出")
    rows = [
        ["ZX001", "文件柜", "0201", 2, 800, 1600, datetime.date(2026, 5, 6)],
        ["ZX002", "投影仪,含幕布", "0201", 1, 5200.5, 5200.5, datetime.date(2026, 6, 1)],
        ["ZX003", "碎纸机", "0201", 3, 300, 1000, datetime.date(2026, 7, 8)],
    ]
    for r, values in enumerate(rows, start=2):
        for col, value in enumerate(values):
            sheet.write(r, col, value, date if col == 6 else xlwt.Style.default_style)
    book.save(path)


if __name__ == "__main__":
    main(sys.argv[1])
