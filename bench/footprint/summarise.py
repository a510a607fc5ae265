#!/usr/bin/env python3
"""Turns the samples of bench/footprint/run into the Markdown tables and the plot.

summarise.py SAMPLES.tsv OUTPUT_FOLDER MACHINE.txt
Writes table.md, history.tsv, history.svg and (with rsvg-convert or ImageMagick)
history.png into the output folder, and prints table.md.
"""

import collections
import math
import os
import shutil
import statistics
import subprocess
import sys

samples_path, out_dir, machine_path = sys.argv[1:4]

values = collections.defaultdict(list)
with open(samples_path) as samples:
    for line in samples:
        metric, program, value = line.rstrip("\n").split("\t")
        values[(metric, program)].append(float(value))


def stats(metric, program):
    data = values.get((metric, program))
    if not data:
        return None
    return statistics.median(data), min(data), max(data), len(data)


def number(value, digits):
    return f"{value:,.{digits}f}".replace(",", " ")


def cell(figures, scale=1.0, digits=0):
    if figures is None:
        return "–"
    median, low, high, _ = figures
    return f"{number(median / scale, digits)} ({number(low / scale, digits)}–{number(high / scale, digits)})"


# (label, metric, floor metric, scale, digits, target ratio or None, "zero" for must-be-zero)
rows = [
    ("Start-up: exec to first visible window, ms", "startup_ms", "startup_ms", 1, 0, 1.15),
    ("  same, CPU time used by then, ms", "startup_cpu_ms", "startup_cpu_ms", 1, 0, None),
    ("  same, instructions (callgrind), millions", "startup_instructions", "startup_instructions", 1e6, 0, None),
    ("Start with -s: exec to hotkey grab in place, ms", "ready_ms", "ready_ms", 1, 0, 1.15),
    ("Start with -s: exec to window shown by that first press, ms", "silent_visible_ms", "silent_visible_ms", 1, 0,
     None),
    ("Hotkey on the hidden window: press to window mapped, ms", "hotkey_visible_ms", "hotkey_visible_ms", 1, 1, None),
    ("Hotkey on the hidden window: press to mapped and focused, ms", "hotkey_focused_ms", "hotkey_focused_ms", 1, 1,
     1.2),
    ("Idle memory 2 s after showing: RSS, MB", "rss_idle_kb", "rss_idle_kb", 1024, 1, 1.15),
    ("Idle memory 2 s after showing: PSS, MB", "pss_idle_kb", "pss_idle_kb", 1024, 1, 1.15),
    ("After 1,000 calculations: RSS, MB (floor: idle)", "rss_calc_kb", "rss_idle_kb", 1024, 1, None),
    ("After 1,000 calculations: PSS, MB (floor: idle)", "pss_calc_kb", "pss_idle_kb", 1024, 1, None),
    ("After 1,000 calculations: peak RSS, MB", "peak_rss_calc_kb", None, 1024, 1, None),
    ("One calculation (typed, clicked, listed): CPU time, ms", "calc_cpu_ms_each", None, 1, 2, None),
    ("Hidden 30 s: CPU time, ms", "hidden_cpu_ms", "hidden_cpu_ms", 1, 2, "zero"),
    ("Hidden 30 s: context switches (wake-ups)", "hidden_switches", "hidden_switches", 1, 0, "zero"),
    ("Hidden 30 s: threads that ended (counted above)", "hidden_threads_ended", "hidden_threads_ended", 1, 0, None),
    ("Shown, untouched 30 s: CPU time, ms", "shown_cpu_ms", "shown_cpu_ms", 1, 1, None),
    ("Shown, untouched 30 s: context switches", "shown_switches", "shown_switches", 1, 0, None),
    ("Close (SIGTERM, settings saved) to exit, empty history, ms", "close_ms", None, 1, 0, None),
]

lines = []
with open(machine_path) as machine:
    for text in machine:
        lines.append(text.rstrip("\n") + "  ")
lines.append("")
lines.append("| Figure: median (min–max) | Calculator | Floor | Ratio | Target | Met |")
lines.append("|---|---|---|---|---|---|")
for label, metric, floor_metric, scale, digits, target in rows:
    mine = stats(metric, "quelmar")
    floor = stats(floor_metric, "floor") if floor_metric else None
    ratio = ""
    if mine and floor and floor[0] > 0:
        ratio = f"{mine[0] / floor[0]:.2f}"
    goal, met = "", ""
    if target == "zero":
        goal = "0"
        met = ("yes" if mine[2] == 0 else "no") if mine else ""
    elif target:
        goal = f"≤ {target}×"
        met = ("yes" if float(ratio) <= target else "no") if ratio else ""
    lines.append(f"| {label} | {cell(mine, scale, digits)} | {cell(floor, scale, digits)} | {ratio} | {goal} | {met} |")

# Start-up beside the other calculators: every program of the start-up rounds, in their order.
programs = list(dict.fromkeys(program for metric, program in values if metric == "startup_ms"))
peers = [program for program in programs if program not in ("quelmar", "floor")]
if peers:
    names = {"quelmar": "Calculator", "floor": "Floor"}
    mine = stats("startup_ms", "quelmar")
    lines.append("")
    lines.append("| Start-up beside other calculators: median (min–max) | To first visible window, ms "
                 "| CPU by then, ms | Instructions, millions | Idle RSS, MB | ÷ calculator |")
    lines.append("|---|---|---|---|---|---|")
    for program in ["quelmar"] + peers + ["floor"]:
        start = stats("startup_ms", program)
        ratio = f"{start[0] / mine[0]:.2f}" if start and mine else ""
        lines.append(f"| {names.get(program, program)} | {cell(start)} | {cell(stats('startup_cpu_ms', program))} "
                     f"| {cell(stats('startup_instructions', program), 1e6)} "
                     f"| {cell(stats('rss_idle_kb', program), 1024, 1)} | {ratio} |")
    fastest = min(peers, key=lambda program: stats("startup_ms", program)[0])
    lead = stats("startup_ms", fastest)[0] - mine[0]
    verdict = "first" if lead >= 0 else "not first"
    lines.append("")
    lines.append(f"Calculator against the fastest peer ({fastest}): {number(abs(lead), 0)} ms "
                 f"{'ahead' if lead >= 0 else 'behind'} in the median start-up: {verdict}.  ")

# The history phase's figures are named METRIC:ROWS:ENTRIES, ROWS the kind of row ("none" for
# the empty history, the base of every ratio).
kinds = list(dict.fromkeys(metric.split(":")[1] for metric, _ in values
                           if metric.startswith("history_startup_ms:")))
sizes = sorted({int(metric.split(":")[2]) for metric, _ in values if metric.startswith("history_startup_ms:")})
row_kinds = [rows for rows in kinds if rows != "none"]


def history_stats(metric, rows, size):
    return stats(f"{metric}:{rows}:{size}", "quelmar")


# (kind of row, entries, start-up figures, close figures) of each history measured.
history = []
if sizes:
    lines.append("")
    lines.append("| Saved history entries | Rows | Start-up to visible, ms | CPU by then, ms | Busy after showing, ms "
                 "| Close to exit, ms | Start-up ÷ none | Close ÷ none | History file, MB | Idle RSS, MB "
                 "| RSS − none ÷ file | One calculation: CPU, ms | Calculation ÷ none |")
    lines.append("|---|---|---|---|---|---|---|---|---|---|---|---|---|")
    base_rss = history_stats("history_rss_kb", "none", 0)
    base_calc = history_stats("history_calc_cpu_ms", "none", 0)
    base_start = history_stats("history_startup_ms", "none", 0)
    base_close = history_stats("history_close_ms", "none", 0)
    for size in sizes:
        for rows in kinds:
            start = history_stats("history_startup_ms", rows, size)
            if start is None:
                continue
            cpu = history_stats("history_startup_cpu_ms", rows, size)
            busy = history_stats("history_busy_after_ms", rows, size)
            close = history_stats("history_close_ms", rows, size)
            history.append((rows, size, start, close))
            start_ratio = f"{start[0] / base_start[0]:.2f}" if base_start else ""
            close_ratio = f"{close[0] / base_close[0]:.2f}" if base_close else ""
            file_kb = history_stats("history_file_kb", rows, size)
            rss = history_stats("history_rss_kb", rows, size)
            calc = history_stats("history_calc_cpu_ms", rows, size)
            rss_ratio = (f"{(rss[0] - base_rss[0]) / file_kb[0]:.1f}"
                         if rss and base_rss and file_kb and file_kb[0] > 0 else "")
            calc_ratio = f"{calc[0] / base_calc[0]:.2f}" if calc and base_calc else ""
            lines.append(f"| {size:,} | {'–' if rows == 'none' else rows} | {cell(start)} | {cell(cpu)} "
                         f"| {cell(busy)} | {cell(close)} | {start_ratio} | {close_ratio} | {cell(file_kb, 1024, 1)} "
                         f"| {cell(rss, 1024, 1)} | {rss_ratio} | {cell(calc, 1, 2)} | {calc_ratio} |"
                         .replace(",", " "))
    for rows in row_kinds:
        row_sizes = [size for size in sizes if size > 0 and history_stats("history_startup_ms", rows, size)]
        lines.append("")
        # Growth between the two largest sizes, of the time each size adds to an empty history.
        if len(row_sizes) >= 2 and base_start and base_close:
            small, large = row_sizes[-2], row_sizes[-1]
            linear = large / small
            for name, metric, base in (("start-up", "history_startup_ms", base_start),
                                       ("close", "history_close_ms", base_close)):
                added_small = history_stats(metric, rows, small)[0] - base[0]
                added_large = history_stats(metric, rows, large)[0] - base[0]
                if added_small > 0 and added_large > 0:
                    growth = added_large / added_small
                    exponent = math.log(growth) / math.log(linear)
                    verdict = "within linear" if growth <= linear * 1.1 else "faster than linear"
                    lines.append(f"Time that the history of {rows} rows adds to the {name}: ×{growth:.1f} from "
                                 f"{small:,} to {large:,} entries (linear: ×{linear:.1f}; exponent {exponent:.2f}): "
                                 f"{verdict}.  ".replace(",", " "))
        if row_sizes and base_start and base_close:
            largest = row_sizes[-1]
            start = history_stats("history_startup_ms", rows, largest)[0] / base_start[0]
            close = history_stats("history_close_ms", rows, largest)[0] / base_close[0]
            verdicts = [f"start-up ×{start:.2f} (target ≤ 1.3×): {'met' if start <= 1.3 else 'not met'}",
                        f"close ×{close:.2f} (target ≤ 1.3×): {'met' if close <= 1.3 else 'not met'}"]
            rss = history_stats("history_rss_kb", rows, largest)
            file_kb = history_stats("history_file_kb", rows, largest)
            if rss and base_rss and file_kb:
                added = (rss[0] - base_rss[0]) / file_kb[0]
                verdicts.append(f"idle memory the empty history's + {added:.1f}× the file's size (target ≤ 6×): "
                                f"{'met' if added <= 6 else 'not met'}")
            calc = history_stats("history_calc_cpu_ms", rows, largest)
            if calc and base_calc:
                ratio = calc[0] / base_calc[0]
                verdicts.append(f"one calculation ×{ratio:.2f} (target ≤ 1.2×): "
                                f"{'met' if ratio <= 1.2 else 'not met'}")
            lines.append(f"With {number(largest, 0)} entries of {rows} rows against an empty history: "
                         + "; ".join(verdicts) + ".  ")

table = "\n".join(lines) + "\n"
with open(os.path.join(out_dir, "table.md"), "w") as output:
    output.write(table)
print(table)

with open(os.path.join(out_dir, "history.tsv"), "w") as output:
    output.write("rows\tentries\tstartup_median_ms\tstartup_min_ms\tstartup_max_ms"
                 "\tclose_median_ms\tclose_min_ms\tclose_max_ms\n")
    for rows, size, start, close in history:
        output.write(f"{rows}\t{size}\t{start[0]}\t{start[1]}\t{start[2]}\t{close[0]}\t{close[1]}\t{close[2]}\n")


def plot(path):
    """A log-log plot of start-up and close time against history size, a line for each kind of row, as SVG."""
    points = [p for p in history if p[1] > 0]
    if len(points) < 2:
        return False
    base = [p for p in history if p[1] == 0]
    width, height = 720, 480
    left, right, top, bottom = 80, 200, 40, 60
    xs = sorted({p[1] for p in points})
    ys = [v for p in points for v in (p[2][1], p[2][2], p[3][1], p[3][2])]
    if base:
        ys += [base[0][2][0] * 10, base[0][3][0] * 10]
    x_low, x_high = math.log10(min(xs)) - 0.1, math.log10(max(xs)) + 0.1
    y_low, y_high = math.floor(math.log10(min(ys))), math.ceil(math.log10(max(ys)))

    def x_at(n):
        return left + (math.log10(n) - x_low) / (x_high - x_low) * (width - left - right)

    def y_at(ms):
        return height - bottom - (math.log10(ms) - y_low) / (y_high - y_low) * (height - top - bottom)

    svg = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
           f'font-family="DejaVu Sans, sans-serif" font-size="12">',
           f'<rect width="{width}" height="{height}" fill="white"/>',
           f'<text x="{width / 2 - 60}" y="22" text-anchor="middle" font-size="14">'
           'Saved history against start-up and close time (median, min–max)</text>']
    for exponent in range(y_low, y_high + 1):
        y = y_at(10 ** exponent)
        svg.append(f'<line x1="{left}" y1="{y:.1f}" x2="{width - right}" y2="{y:.1f}" stroke="#ddd"/>')
        svg.append(f'<text x="{left - 8}" y="{y + 4:.1f}" text-anchor="end">{10 ** exponent:g}</text>')
    for n in xs:
        x = x_at(n)
        svg.append(f'<line x1="{x:.1f}" y1="{top}" x2="{x:.1f}" y2="{height - bottom}" stroke="#eee"/>')
        svg.append(f'<text x="{x:.1f}" y="{height - bottom + 18}" text-anchor="middle">{n:,}</text>'
                   .replace(",", " "))
    svg.append(f'<text x="{(left + width - right) / 2}" y="{height - 15}" text-anchor="middle">'
               'saved history entries (log)</text>')
    svg.append(f'<text transform="translate(20 {(top + height - bottom) / 2}) rotate(-90)" '
               'text-anchor="middle">time, ms (log)</text>')
    svg.append(f'<rect x="{left}" y="{top}" width="{width - left - right}" height="{height - top - bottom}" '
               'fill="none" stroke="#333"/>')
    legend = 0
    # The first kind of row drawn solid, the others dotted.
    strokes = ["", ' stroke-dasharray="2 3"']
    for index, (name, colour) in enumerate((("start-up", "#1f5fbf"), ("close", "#c0392b"))):
        for kind_index, rows in enumerate(row_kinds):
            stroke = strokes[min(kind_index, len(strokes) - 1)]
            path_points = []
            for _, n, start, close in (p for p in points if p[0] == rows):
                figures = start if index == 0 else close
                x = x_at(n)
                path_points.append(f"{x:.1f},{y_at(figures[0]):.1f}")
                svg.append(f'<line x1="{x:.1f}" y1="{y_at(figures[1]):.1f}" x2="{x:.1f}" '
                           f'y2="{y_at(figures[2]):.1f}" stroke="{colour}" stroke-width="2"/>')
                svg.append(f'<circle cx="{x:.1f}" cy="{y_at(figures[0]):.1f}" r="3.5" fill="{colour}"/>')
            svg.append(f'<polyline points="{" ".join(path_points)}" fill="none" stroke="{colour}" '
                       f'stroke-width="2"{stroke}/>')
            y = top + 20 + legend * 20
            svg.append(f'<line x1="{width - right + 10}" y1="{y}" x2="{width - right + 35}" y2="{y}" '
                       f'stroke="{colour}" stroke-width="2"{stroke}/>')
            svg.append(f'<text x="{width - right + 40}" y="{y + 4}">{name}, {rows} rows</text>')
            legend += 1
        if base:
            limit = base[0][2 + index][0] * 10
            y = y_at(limit)
            svg.append(f'<line x1="{left}" y1="{y:.1f}" x2="{width - right}" y2="{y:.1f}" stroke="{colour}" '
                       'stroke-dasharray="6 4"/>')
            y = top + 20 + legend * 20
            svg.append(f'<line x1="{width - right + 10}" y1="{y}" x2="{width - right + 35}" y2="{y}" '
                       f'stroke="{colour}" stroke-dasharray="6 4"/>')
            svg.append(f'<text x="{width - right + 40}" y="{y + 4}">10× no history</text>')
            legend += 1
        legend += 1
    svg.append("</svg>")
    with open(path, "w") as output:
        output.write("\n".join(svg) + "\n")
    return True


svg_path = os.path.join(out_dir, "history.svg")
png_path = os.path.join(out_dir, "history.png")
if plot(svg_path):
    if shutil.which("rsvg-convert"):
        subprocess.run(["rsvg-convert", "-o", png_path, svg_path], check=True)
    elif shutil.which("convert"):
        subprocess.run(["convert", svg_path, png_path], check=True)
