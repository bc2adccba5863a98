#!/usr/bin/env python3
"""The twin of views/chart/bench/chart_paint_bench.cpp: the same four panes
of 8000-point lines drawn by matplotlib's Agg renderer into a 1200 x 800
picture, with the CPU milliseconds per drawing, for a sense of scale."""
import math
import time

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

PANES, POINTS, ROUNDS = 4, 8000, 10

fig, axes = plt.subplots(PANES, 1, figsize=(12, 8), dpi=100, sharex=True)
for p, ax in enumerate(axes):
    ys = [math.sin(i / (50.0 + 30 * p)) * (p + 1) + i * 1e-4 for i in range(1, POINTS + 1)]
    ax.plot(range(1, POINTS + 1), ys, linewidth=1)
    ax.grid(True, linestyle=":")
fig.canvas.draw()
start = time.process_time()
for _ in range(ROUNDS):
    fig.canvas.draw()
whole = (time.process_time() - start) * 1000 / ROUNDS
axes[0].set_xlim(1, 1000)
start = time.process_time()
for r in range(ROUNDS):
    axes[0].set_xlim(1 + r * 750, 1000 + r * 750)
    fig.canvas.draw()
scrolled = (time.process_time() - start) * 1000 / ROUNDS
fig.savefig("chart_paint_matplotlib.png")
print(f"matplotlib Agg draw, {PANES} panes x {POINTS} points, 1200x800: {whole:.2f} ms CPU")
print(f"matplotlib Agg draw after moving the view by 750 (view of 1000): {scrolled:.2f} ms CPU")
