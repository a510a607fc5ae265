"""Tables of bench/footprint/key_to_typing from its samples (kind, subject, value a line)."""
import statistics
import sys
from collections import defaultdict

FRAME_MS = 16.0
PATHS = [
    ("x11_grab", "X11: the program's own grab of Alt+NumLock"),
    ("sway", "sway: bindsym runs `quelmar --toggle`"),
    ("sway_from_binding", "(the same from sway's binding event, the key as sway handles it, without wtype's start)"),
    ("sway_bound_command", "(sway alone: wtype's key to the start of a bound command)"),
    ("sway_first_show", "(sway: the first press after a silent start, when the window is drawn for the first time)"),
    ("sway_first_show_from_binding", "(the same from sway's binding event)"),
    ("portal", "portal shortcut (KDE backend, kglobalaccel5)"),
]
COMMANDS = ["quelmar --toggle", "gdbus call", "calculator file --toggle"]


def main(path):
    samples = defaultdict(list)
    with open(path, encoding="utf-8") as f:
        for line in f:
            kind, subject, value = line.rstrip("\n").split("\t")
            samples[(kind, subject)].append(float(value))

    def cell(values, digits=1):
        return f"{statistics.median(values):.{digits}f}" if values else "–"

    print("### Key to typing\n")
    print("From the key press to the keyboard focus in the expression field (ms; median, min–max, runs). "
          "The other calculators have no hidden window to bring back: a key starts them, and the figure is "
          "their start-up to the first window.\n")
    print("| Path | median | min–max | runs | within one frame (16 ms) |")
    print("|---|---:|---:|---:|---|")
    for key, label in PATHS:
        values = samples.get(("key_to_focus_ms", key), [])
        unfocused = samples.get(("key_to_map_without_focus_ms", key), [])
        if unfocused:
            print(f"| {label}: shown, but without the keyboard | {cell(unfocused)} (shown) | "
                  f"{min(unfocused):.1f}–{max(unfocused):.1f} | {len(unfocused)} | no: cannot type |")
        if not values:
            if not unfocused:
                print(f"| {label} | not measured | | | |")
            continue
        ok = "yes" if statistics.median(values) <= FRAME_MS else "no"
        print(f"| {label} | {cell(values)} | {min(values):.1f}–{max(values):.1f} | {len(values)} | {ok} |")
    for (kind, subject), values in sorted(samples.items()):
        if kind != "start_to_window_ms":
            continue
        label = ("quelmar started by the key, no copy running" if subject == "quelmar"
                 else f"{subject} started by the key")
        print(f"| {label} | {cell(values)} | {min(values):.1f}–{max(values):.1f} | {len(values)} | "
              f"{'yes' if statistics.median(values) <= FRAME_MS else 'no'} |")

    print("\n### `quelmar --toggle` against `gdbus call`\n")
    print("The same session-bus call to the running copy (Toggle with an empty activation token). "
          "Instructions counted by callgrind (all of the process, the dynamic loader included), wall time "
          "from exec to exit, the commands taking turns.\n")
    print("| Command | instructions (M) | × gdbus | wall time median (ms) | × gdbus | runs |")
    print("|---|---:|---:|---:|---:|---:|")
    base_i = samples.get(("toggle_instructions", "gdbus call"), [])
    base_t = samples.get(("toggle_ms", "gdbus call"), [])
    for name in COMMANDS:
        ins = samples.get(("toggle_instructions", name), [])
        ms = samples.get(("toggle_ms", name), [])
        if not ins or not ms:
            continue
        ratio_i = statistics.median(ins) / statistics.median(base_i) if base_i else float("nan")
        ratio_t = statistics.median(ms) / statistics.median(base_t) if base_t else float("nan")
        print(f"| `{name}` | {statistics.median(ins) / 1e6:.2f} | {ratio_i:.2f} | {cell(ms)} | {ratio_t:.2f} | "
              f"{len(ms)} |")


if __name__ == "__main__":
    main(sys.argv[1])
