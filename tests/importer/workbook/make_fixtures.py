"""Writes the workbooks that the reader's tests open, with a writer other than ours (xlwt).

Usage: make_fixtures.py OUTPUT_FOLDER
"""
import datetime
import os
import sys

import xlwt


def styled(fmt):
    style = xlwt.XFStyle()
    style.num_format_str = fmt
    return style


def write_cards(path):
    book = xlwt.Workbook(encoding="utf-8")
    sheet = book.add_sheet("资产卡片")
    titles = ["编号", "名称", "数量", "单价", "金额,元", "启用日期", "购入", "盘点时间", "登记", "在用", "备注"]
    for col, title in enumerate(titles):
        sheet.write(0, col, title)
    rows = [
        ["00123", "办公桌", 42, 3.25, 1234567890123, datetime.date(2024, 1, 5), datetime.date(2023, 12, 31),
         datetime.time(13, 45, 30), datetime.datetime(2024, 2, 29, 8, 5), True, "第一行\n第二行"],
        ["小计", "passed over", 1, 1, 1, None, None, None, None, False, ""],
        ["A-2", '说 "明", 字', -7, 0.1, -0.5, datetime.date(1900, 1, 1), datetime.date(2000, 2, 29),
         datetime.time(0, 0, 1), datetime.datetime(1999, 12, 31, 23, 59, 59), False, "x"],
    ]
    formats = {5: "yyyy-mm-dd", 6: 'yyyy"年"m"月"d"日"', 7: "h:mm:ss", 8: "yyyy/m/d h:mm"}
    for r, values in enumerate(rows, start=1):
        for col, value in enumerate(values):
            if value is None:
                continue
            if col in formats:
                sheet.write(r, col, value, styled(formats[col]))
            else:
                sheet.write(r, col, value)
    # Row 5 is blank but formatted, row 6 has an empty first cell, row 7 is the last.
    sheet.write(4, 2, None, styled("0.00"))
    sheet.write(5, 1, "no key")
    sheet.write(6, 0, "LAST")
    sheet.write(6, 2, 0.1 + 0.2)
    book.add_sheet("第二页").write(0, 0, "not read")
    book.save(path)


def write_1904(path):
    book = xlwt.Workbook(encoding="utf-8")
    book.dates_1904 = True
    sheet = book.add_sheet("Sheet1")
    sheet.write(0, 0, "日期")
    sheet.write(1, 0, datetime.date(2024, 3, 15), styled("yyyy-mm-dd"))
    book.save(path)


def write_strings(path):
    # Enough distinct texts for the shared strings to run on in continuation records, and one long
    # text whose characters are split between records.
    book = xlwt.Workbook(encoding="utf-8")
    sheet = book.add_sheet("Sheet1")
    sheet.write(0, 0, "编号")
    sheet.write(0, 1, "文本")
    for r in range(1, 1201):
        sheet.write(r, 0, "%05d" % r)
        sheet.write(r, 1, ("文本%d" % r) if r % 2 else ("text-%d" % r))
    sheet.write(1201, 0, "LONG")
    sheet.write(1201, 1, "长" * 5000 + "ab" * 3000)
    book.save(path)


if __name__ == "__main__":
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    write_cards(os.path.join(out, "cards.xls"))
    write_1904(os.path.join(out, "dates1904.xls"))
    write_strings(os.path.join(out, "strings.xls"))
