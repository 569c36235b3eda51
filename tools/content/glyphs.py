"""Block-letter glyphs of the typing game and their split into boxes.

Each glyph is a grid of cells, 5 rows tall and two cells per dot of the typing row wide
('#' filled). A glyph becomes a few axis-aligned boxes that cover its filled cells: runs along rows (or
columns), merged with the next row (column) while the run there has the same extent.
"""

GLYPHS = {
    "a": [".##.", "#..#", "####", "#..#", "#..#"],
    "b": ["###.", "#..#", "###.", "#..#", "###."],
    "c": [".###", "#...", "#...", "#...", ".###"],
    "d": ["###.", "#..#", "#..#", "#..#", "###."],
    "e": ["####", "#...", "###.", "#...", "####"],
    "f": ["####", "#...", "###.", "#...", "#..."],
    "g": [".###", "#...", "#.##", "#..#", ".###"],
    "h": ["#..#", "#..#", "####", "#..#", "#..#"],
    "i": ["##", "..", "##", "##", "##"],
    "j": ["..##", "....", "..##", "#.##", ".##."],
    "k": ["#..#", "#.#.", "##..", "#.#.", "#..#"],
    "l": ["#...", "#...", "#...", "#...", "####"],
    "m": ["##..##", "######", "#.##.#", "#....#", "#....#"],
    "n": ["#..#", "##.#", "#.##", "#..#", "#..#"],
    "o": [".##.", "#..#", "#..#", "#..#", ".##."],
    "p": ["###.", "#..#", "###.", "#...", "#..."],
    "q": [".##.", "#..#", "#..#", ".##.", "..##"],
    "r": ["###.", "#..#", "###.", "#.#.", "#..#"],
    "s": [".###", "#...", ".##.", "...#", "###."],
    "t": ["####", ".##.", ".##.", ".##.", ".##."],
    "u": ["#..#", "#..#", "#..#", "#..#", ".##."],
    "v": ["#..#", "#..#", "#..#", ".##.", ".##."],
    "w": ["#....#", "#....#", "#.##.#", "######", "##..##"],
    "x": ["#..#", "#..#", ".##.", "#..#", "#..#"],
    "y": ["#..#", "#..#", ".##.", ".##.", ".##."],
    "z": ["####", "...#", ".##.", "#...", "####"],
}


def width_in_dots(glyph):
    return len(glyph[0]) // 2


def _row_boxes(glyph):
    runs = []
    for r, line in enumerate(glyph):
        c = 0
        while c < len(line):
            if line[c] == "#":
                start = c
                while c < len(line) and line[c] == "#":
                    c += 1
                runs.append([start, r, c - start, 1])
            else:
                c += 1
    merged = []
    for run in runs:
        for box in merged:
            if box[0] == run[0] and box[2] == run[2] and box[1] + box[3] == run[1]:
                box[3] += 1
                break
        else:
            merged.append(list(run))
    return [tuple(b) for b in merged]


def _transpose(glyph):
    return ["".join(line[c] for line in glyph) for c in range(len(glyph[0]))]


def boxes(glyph):
    """Boxes (col, row, cols, rows) covering the filled cells; row 0 is the top row.

    Tries rows first and columns first and keeps the split with fewer boxes."""
    by_rows = _row_boxes(glyph)
    by_cols = [(r, c, rows, cols) for (c, r, cols, rows) in _row_boxes(_transpose(glyph))]
    return by_cols if len(by_cols) < len(by_rows) else by_rows
