#!/usr/bin/env python3
"""Writes the card import fixtures (base data and rows, GBK) and times Python's csv module reading the rows
and converting their numbers and dates, the job the importer's model is held against.

peer.py DIR [--tiny]: fixtures and peer.txt ("rows seconds" per size) go into DIR."""
import csv
import datetime
import os
import random
import sys
import time

out = sys.argv[1]
tiny = "--tiny" in sys.argv
sizes = [1000, 10000] if tiny else [10000, 100000]
os.makedirs(out, exist_ok=True)
rng = random.Random(7)

TOPS = ["01", "02", "03", "04", "05"]
CATEGORIES = [f"{top}{i:04d}" for top in TOPS for i in range(1, 1801)]  # 9,000 categories
DEPARTMENTS = [f"D{i:03d}" for i in range(1, 301)]
USERS = [(f"U{i:04d}", DEPARTMENTS[i % len(DEPARTMENTS)]) for i in range(1, 691)]
PLACES = [f"P{i:02d}" for i in range(1, 11)]


def write_base_data(path):
    lines = []
    head = ",行标识,代码,名称,助记码,引用代码,是否明细"
    ident = iter(range(1, 100000))
    lines.append("资产大类" + head)
    lines += [f",{next(ident)},{c},大类{c},DL{c},,0" for c in TOPS]
    lines.append("资产分类,行标识,代码,名称,助记码,引用代码,是否明细")
    lines += [f",{next(ident)},{c},分类{c},FL{c},{c[:2]},1" for c in CATEGORIES]
    lines.append("使用部门,行标识,代码,名称,助记码,引用代码,是否明细")
    lines += [f",{next(ident)},{d},部门{d},BM{d},,1" for d in DEPARTMENTS]
    lines.append("使用人,行标识,代码,名称,助记码,引用代码,是否明细")
    lines += [f",{next(ident)},{u},人员{u},RY{u},{d},1" for u, d in USERS]
    lines.append("取得方式,行标识,代码,名称,助记码,引用代码,是否明细")
    lines += [f",{next(ident)},{i},{n},,,1" for i, n in enumerate(["购置", "调拨", "捐赠"], 1)]
    lines.append("存放地点,行标识,代码,名称,助记码,引用代码,是否明细")
    lines += [f",{next(ident)},{p},地点{p},DD{p},,1" for p in PLACES]
    with open(path, "w", encoding="gbk", newline="") as f:
        f.write("\r\n".join(lines) + "\r\n")


TITLES = "序号,资产编号,资产名称,资产分类,规格型号,品牌,数量,单价,价值,取得日期,取得方式,使用部门,使用人,存放地点,是否进口,使用年限,建筑面积,车牌号,排气量,投入使用日期,备注"


def row(n):
    """One row of 21 columns; a tenth of them carry a fault the checks find."""
    user, dept = USERS[rng.randrange(len(USERS))]
    count = rng.randint(1, 9)
    price = rng.randint(100, 90000) + rng.choice([0, 0.5, 0.25])
    value = round(count * price, 2)
    category = CATEGORIES[rng.randrange(len(CATEGORIES))]
    day = datetime.date(2020, 1, 1) + datetime.timedelta(days=rng.randrange(2000))
    fault = n % 10 == 7
    if fault:
        kind = n % 3
        if kind == 0:
            value += 1  # value is not count times price
        elif kind == 1:
            category = "9999"  # no such category
        else:
            day = datetime.date(2027, 5, 1)  # after the current period
    return [str(n), f"ZC{n:08d}", "台式计算机", category, "M90 型", "联想", str(count), f"{price:.2f}", f"{value:.2f}",
            day.isoformat(), rng.choice(["购置", "调拨"]), dept, user, rng.choice(PLACES), rng.choice(["是", "否"]),
            str(rng.randint(3, 20)), "", "", "", day.isoformat(), "备注，含逗号" if n % 5 == 0 else ""]


def write_rows(path, count):
    with open(path, "w", encoding="gbk", newline="") as f:
        w = csv.writer(f, lineterminator="\r\n")
        f.write(TITLES + "\r\n")
        for n in range(1, count + 1):
            w.writerow(row(n))


def peer(path):
    """Reads the file with csv and converts its whole numbers, decimals and dates."""
    start = time.perf_counter()
    rows = []
    with open(path, encoding="gbk", newline="") as f:
        r = csv.reader(f)
        next(r)
        for cols in r:
            cols[6] = int(cols[6])
            cols[7] = float(cols[7])
            cols[8] = float(cols[8])
            cols[9] = datetime.date.fromisoformat(cols[9])
            cols[15] = int(cols[15]) if cols[15] else None
            cols[19] = datetime.date.fromisoformat(cols[19]) if cols[19] else None
            rows.append(cols)
    return time.perf_counter() - start


write_base_data(os.path.join(out, "basedata.csv"))
with open(os.path.join(out, "peer.txt"), "w") as report:
    for size in sizes:
        path = os.path.join(out, f"rows{size}.csv")
        write_rows(path, size)
        best = min(peer(path) for _ in range(3))
        report.write(f"{size} {best:.6f}\n")
