#!/usr/bin/env python3
"""Writes the transfer fixtures (GBK text files of 10 fields) and times the peers at the two jobs of the
transfer server: reading a file into records and joining them into the in-memory record text (fields
split by the bytes 3 29, records by 3 30), and the reverse, parsing such a text and writing the file.

peer.py DIR [--tiny]: for each size N, rowsN.csv (the file), textN.txt (the record text that reading gives,
GBK), writtenN.csv (what writing the text gives), and peer.txt with lines "N job seconds" for the jobs
csv-read, csv-write, mlr-read and mlr-write, each the best of three."""
import csv
import os
import random
import subprocess
import sys
import time

out = sys.argv[1]
tiny = "--tiny" in sys.argv
sizes = [2000, 20000] if tiny else [20000, 200000]
os.makedirs(out, exist_ok=True)
rng = random.Random(5)
FS, RS = "\x03\x1d", "\x03\x1e"
TITLE = ["编号", "资产名称", "分类", "规格", "数量", "单价", "金额", "日期", "部门", "备注"]
NAMES = ["台式计算机", "办公桌", "東芝笔记本", "激光打印机", "文件柜", "投影仪"]
DEPTS = ["财务部", "行政部", "信息中心", "仓库"]


def record(n):
    count = rng.randint(1, 99)
    price = rng.randint(100, 90000) / 4
    return [f"ZC{n:07d}", rng.choice(NAMES), f"{rng.randint(1, 9)}{rng.randint(0, 999):03d}",
            f"M{rng.randint(10, 99)}型", str(count), f"{price:.2f}", f"{count * price:.2f}",
            f"20{rng.randint(10, 26)}-{rng.randint(1, 12):02d}-{rng.randint(1, 28):02d}", rng.choice(DEPTS),
            "含逗号,的备注" if n % 7 == 0 else "无"]


def best(job):
    times = []
    for _ in range(3):
        start = time.perf_counter()
        job()
        times.append(time.perf_counter() - start)
    return min(times)


def csv_read(path):
    with open(path, encoding="gbk", newline="") as f:
        return RS.join(FS.join(fields) for fields in csv.reader(f))


def csv_write(text, path):
    with open(path, "w", encoding="gbk", newline="") as f:
        csv.writer(f, lineterminator="\r\n").writerows(r.split(FS) for r in text.split(RS)[1:])


def mlr(*args):
    subprocess.run(["mlr", *args], check=True, stdout=subprocess.DEVNULL)


MLR_CSV = ["--csv", "--implicit-csv-header", "--headerless-csv-output", "--quote-original"]
MLR_QOR = ["--implicit-csv-header", "--headerless-csv-output", "--ifs", FS, "--irs", RS]

with open(os.path.join(out, "peer.txt"), "w") as report:
    for size in sizes:
        rows = os.path.join(out, f"rows{size}.csv")
        with open(rows, "w", encoding="gbk", newline="") as f:
            csv.writer(f, lineterminator="\r\n").writerows(record(n) for n in range(1, size + 1))
        text = csv_read(rows)
        with open(os.path.join(out, f"text{size}.txt"), "w", encoding="gbk", newline="") as f:
            f.write(text)
        given = RS.join([FS.join(TITLE), text])  # the caller's first record is a title
        given_path = os.path.join(out, f"given{size}.txt")
        with open(given_path, "w", encoding="gbk", newline="") as f:
            f.write(given)
        written = os.path.join(out, f"written{size}.csv")
        report.write(f"{size} csv-read {best(lambda: csv_read(rows)):.6f}\n")
        report.write(f"{size} csv-write {best(lambda: csv_write(given, written)):.6f}\n")
        report.write(f"{size} mlr-read {best(lambda: mlr('--icsv', '--onidx', '--ofs', FS, '--ors', RS, '--implicit-csv-header', 'cat', rows)):.6f}\n")
        report.write(f"{size} mlr-write {best(lambda: mlr('--inidx', '--ifs', FS, '--irs', RS, '--ocsv', '--implicit-csv-header', '--headerless-csv-output', '--ors', 'crlf', 'cat', given_path)):.6f}\n")
