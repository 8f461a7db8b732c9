#!/usr/bin/env python3
"""Writes the broken pipe's twelve layouts, content/templates/PI4_Layout1.json ... PI4_Layout12.json.

Each layout is one water pipe along the bathroom wall: it comes in from the left through a valve,
runs through a grid of 4 x 3 cells, leaves on the right and climbs to the run that feeds the shower.
A layout is written here as the row the pipe comes in at and the way it leaves each cell it passes
(E, N, S; W is never needed), plus the cells whose piece is a loose swivel the player turns, with how
many quarter turns clockwise it sits away from fitting. From the path every cell gets its piece:
a straight where it goes on in the same direction, an elbow where it bends. Swivels carry Pipe_4 with
the orientation numbers that fit: a piece at orientation number c sits c - 1 quarter turns clockwise
from its template's own pose (straight: left-right; elbow: left and up).

Every layout passes the cell in the second column of the middle row, a swivel that never starts
fitting: the hint hand points there.

Run from the repository's root: python3 tools/pipe_layouts.py (tools/pipe_check.py proves the result).
"""
import os
import sys

import format_content

CELL = 1.0
X0 = -1.5  # centre of column 0
Y0 = 1.8  # centre of row 0
Z = 0.6  # in front of the wall
COLUMNS, ROWS = 4, 3
INLET_END_X = -4.5  # the inlet comes from beyond the left edge of the screen
RISER_X = 2.85  # the outlet climbs here to the shower run
SHOWER_RUN_Y = 5.6
HINT_CELL = (1, 1)

# row in, the way out of each cell, {cell: quarter turns away from fitting}
LAYOUTS = {
    1: (1, "EEEE", {(1, 1): 1}),
    2: (0, "NEEEE", {(0, 1): 2, (1, 1): 1}),
    3: (1, "EESEE", {(1, 1): 1, (2, 1): 3}),
    4: (2, "ESESEE", {(1, 1): 2, (2, 0): 1}),
    5: (0, "ENENEE", {(1, 1): 1, (2, 2): 2}),
    6: (2, "ESSEEE", {(1, 2): 1, (1, 1): 1, (2, 0): 1}),
    7: (0, "ENNESEE", {(1, 1): 1, (1, 2): 3, (2, 1): 2}),
    8: (1, "ENESSENE", {(1, 1): 2, (2, 1): 1, (3, 0): 3}),
    9: (2, "SESENENE", {(0, 2): 1, (1, 1): 1, (2, 0): 2}),
    10: (0, "NEENESSE", {(1, 1): 1, (2, 2): 3, (3, 1): 1}),
    11: (1, "ESENNEE", {(1, 1): 3, (1, 0): 2, (2, 1): 1}),
    12: (2, "ESSENNESE", {(1, 1): 1, (2, 1): 1, (3, 2): 2}),
}

STEP = {"E": (1, 0), "N": (0, 1), "S": (0, -1), "W": (-1, 0)}
OPPOSITE = {"E": "W", "W": "E", "N": "S", "S": "N"}
# One quarter turn clockwise, as the camera sees it.
CLOCKWISE = {"N": "E", "E": "S", "S": "W", "W": "N"}
BASE = {"Straight": {"W", "E"}, "Elbow": {"W", "N"}}


def turned(openings, turns):
    for _ in range(turns):
        openings = {CLOCKWISE[d] for d in openings}
    return openings


def cells_of(row_in, path):
    """(cell, openings) along the path, and the row it leaves at."""
    col, row, came_from = 0, row_in, "W"
    out = []
    for way in path:
        if not (0 <= col < COLUMNS and 0 <= row < ROWS):
            sys.exit(f"the path leaves the grid at {(col, row)}")
        out.append(((col, row), {came_from, way}))
        dx, dy = STEP[way]
        col, row, came_from = col + dx, row + dy, OPPOSITE[way]
    if col != COLUMNS:
        sys.exit(f"the path must leave the grid on the right, not at {(col, row)}")
    return out, row


def fitting_turns(openings):
    """The piece kind and the clockwise quarter turns of its pose that give these openings."""
    for kind, base in BASE.items():
        turns = [t for t in range(4) if turned(base, t) == openings]
        if turns:
            return kind, turns
    sys.exit(f"no piece has the openings {sorted(openings)}")


def tube(name, position, length, horizontal, material="PI4_Pipe"):
    return {
        "name": name,
        "position": [round(v, 4) for v in position],
        "rotation": [0, 0, 90] if horizontal else [0, 0, 0],
        "scale": [0.26, round(length, 4), 0.26],
        "components": [{"class": "MeshRenderer", "mesh": "cylinder", "materials": [material]}],
    }


def bend(name, position):
    return {
        "name": name,
        "position": [round(v, 4) for v in position],
        "scale": [0.3, 0.3, 0.3],
        "components": [{"class": "MeshRenderer", "mesh": "sphere", "materials": ["PI4_Pipe"]}],
    }


def cell_centre(col, row):
    return X0 + col * CELL, Y0 + row * CELL


def layout(number, row_in, path, loose):
    cells, row_out = cells_of(row_in, path)
    if HINT_CELL not in dict(cells) or HINT_CELL not in loose:
        sys.exit(f"layout {number}: the hint's cell {HINT_CELL} must hold a loose swivel")
    children = []

    # The inlet: from beyond the screen's left edge through the valve to the grid
    _, y_in = cell_centre(0, row_in)
    left_edge = X0 - CELL / 2
    children.append({
        "name": "Inlet",
        "tag": "Pipe",
        "comment": "the water comes in here; the valve is open",
        "children": [
            tube("Pipe", ((INLET_END_X + left_edge) / 2, y_in, Z), left_edge - INLET_END_X, True),
            {"name": "ValveBody", "position": [-2.7, y_in, Z], "scale": [0.4, 0.4, 0.4],
             "components": [{"class": "MeshRenderer", "mesh": "roundedBox", "materials": ["PI4_Coupling"]}]},
            {"name": "ValveStem", "position": [-2.7, y_in, Z - 0.3], "rotation": [90, 0, 0],
             "scale": [0.08, 0.3, 0.08],
             "components": [{"class": "MeshRenderer", "mesh": "cylinder", "materials": ["PI4_Coupling"]}]},
            {"name": "ValveWheel", "position": [-2.7, y_in, Z - 0.45], "rotation": [90, 0, 0],
             "scale": [0.55, 0.55, 0.55],
             "components": [{"class": "MeshRenderer", "mesh": "torus", "materials": ["PI4_Valve"]}]},
        ],
    })

    # The grid: fixed pipes and the loose swivels
    for (col, row), openings in cells:
        kind, fits = fitting_turns(openings)
        x, y = cell_centre(col, row)
        name = f"Piece{col}{row}"
        if (col, row) in loose:
            away = loose[(col, row)]
            if away % 4 == 0 or (kind == "Straight" and away % 2 == 0):
                sys.exit(f"layout {number}: the swivel at {(col, row)} would start fitting")
            start = (fits[0] - away) % 4
            numbers = [t + 1 for t in fits]
            children.append({
                "template": f"PI4_Turn{kind}",
                "name": name,
                "position": [x, y, Z],
                "rotation": [0, 0, (-90 * start) % 360],
                "set": {
                    "#Pipe_4.clickCount": start + 1,
                    "#Pipe_4.checkNum": numbers[0],
                    "#Pipe_4.checkNum2": numbers[-1],
                },
            })
        else:
            children.append({
                "template": f"PI4_{kind}",
                "name": name,
                "position": [x, y, Z],
                "rotation": [0, 0, (-90 * fits[0]) % 360],
            })

    # The outlet: out of the grid on the right and up to the run along the top of the wall
    _, y_out = cell_centre(COLUMNS - 1, row_out)
    right_edge = X0 + (COLUMNS - 1) * CELL + CELL / 2
    children.append({
        "name": "Outlet",
        "tag": "Pipe",
        "comment": "on to the shower",
        "children": [
            tube("Pipe", ((right_edge + RISER_X) / 2, y_out, Z), RISER_X - right_edge, True),
            bend("Bend", (RISER_X, y_out, Z)),
            tube("Riser", (RISER_X, (y_out + SHOWER_RUN_Y) / 2, Z), SHOWER_RUN_Y - y_out, False),
        ],
    })

    turns = sum(loose.values())
    return {
        "comment": f"a pipe with {len(loose)} loose swivel(s), {turns} quarter turn(s) from mended; "
                   "written by tools/pipe_layouts.py",
        "name": f"PI4_Layout{number}",
        "children": children,
    }


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "templates")
    for number, (row_in, path, loose) in LAYOUTS.items():
        with open(os.path.join(root, f"PI4_Layout{number}.json"), "w") as f:
            f.write(format_content.format_text(layout(number, row_in, path, loose)))


if __name__ == "__main__":
    main()
