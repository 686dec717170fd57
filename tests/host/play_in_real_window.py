#!/usr/bin/env python3
"""Plays the desktop game in a real X11 window on a virtual display, moving the real mouse pointer.

From an empty save: title, lobby, the first stage's start window, Play, the stage won by drags, Next, the quit
question, and a second start that still has the stars. The board is read from screen grabs: the window is the
design size, so every cell has a fixed place and each block kind its own colour at the cell's centre. The stored
game (settings.json in the save folder) tells when the stage was won.

Then, on a larger display, the lobby in a window resized to a wide, a tall and a square shape: the screen laid out
at launch shows whole, scaled into the window with bars, every lobby button where that scale puts it, and the Stage
button answers the pointer there.

Exits 77 (skipped) when Xvfb, xdotool or xwd is missing.
"""

import argparse
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import zlib

WIDTH, HEIGHT = 720, 1280
SKIP = 77
# The display for the resized windows, and the shapes they take: wide, tall and square.
RESIZE_DISPLAY = (1280, 1280)
RESIZES = ((1000, 700), (400, 1000), (800, 800))

# Screen points (pixels from the top left of the 720 x 1280 window): where the buttons are pressed, and a point
# on each button's green face beside its caption.
LOBBY_PLAY, LOBBY_PLAY_FACE = (360, 1095), (232, 1095)
START_PLAY, START_PLAY_FACE = (360, 790), (240, 790)
RESULT_NEXT, RESULT_NEXT_FACE = (360, 865), (232, 865)
NOTICE_OK, NOTICE_OK_FACE = (360, 828), (240, 828)
CLAIM, CLAIM_FACE = (360, 1010), (240, 1010)
QUIT_YES = (220, 950)
EMPTY_SEA = (360, 1000)
# The first stage's board: 7 x 7 cells, column 1 row 1 at the lower left.
FIRST_CELL = (132, 863)
CELL_STEP = (76, -75)
COLUMNS = range(1, 8)
ROWS = range(1, 8)
# The first stage's lesson asks for this swap first; it is a good move with the lessons off too.
LESSON_SWAP = ((4, 3), (4, 4))
# The mean colour at a cell's centre for each block kind; the stage asks for kind 1, the red starfish.
KIND_COLOURS = {1: (247, 104, 108), 2: (250, 206, 77), 3: (160, 231, 114), 4: (100, 193, 249)}
WANTED_KIND = 1
# Blocks at rest read within a few steps of their colour; a rocket (71, 154, 224) or a fish (130, 202, 249) lies
# within 40 of the drop's and must read as a special, not as a drop that lines up.
COLOUR_TOLERANCE = 20


class Failure(Exception):
    pass


def green(c):
    return c[1] > c[0] + 40 and c[1] > c[2] + 60


def leaf(c):
    """The green of a small round button, whose rim darkens it at a small scale."""
    return c[1] > c[0] + 50 and c[1] > c[2] + 40


def pale(c):
    """The options gear's white, tinted by the sea, lighter than the sea's brightest rays."""
    return c[0] > 170 and c[1] > 210 and c[2] > 230


def red(c):
    return c[0] > 190 and c[1] < 110 and c[2] < 110


def gold(c):
    return c[0] > 180 and 110 < c[1] < 200 and c[2] < 100


def black(c):
    return max(c) < 12


# Each lobby button by points of the 720 x 1280 window and the colour found there: the Stage button's green face,
# the coin count's gold coin and green plus, the options gear's white ring round its hole, the shop's red bag.
LOBBY_BUTTONS = {
    "Stage": [((232, 1095), green)],
    "coins": [((86, 81), gold), ((198, 81), leaf)],
    "options": [((652, 81), pale), ((682, 81), pale), ((667, 66), pale), ((667, 96), pale)],
    "shop": [((102, 245), red), ((112, 232), red)],
}


class Screen:
    """Grabs of the virtual display, read as XWD images."""

    def __init__(self, display, work):
        self.env = dict(os.environ, DISPLAY=display)
        self.work = work
        self.shots = 0

    def grab(self):
        data = subprocess.run(["xwd", "-root", "-silent"], env=self.env, capture_output=True, check=True).stdout
        header = struct.unpack(">25I", data[:100])
        size, order, bits, line, colours = header[0], header[7], header[11], header[12], header[19]
        if bits not in (24, 32):
            raise Failure(f"the display has {bits} bits a pixel, not 24 or 32")
        pixels = data[size + colours * 12 :]
        self.last = (pixels, line, order, bits // 8)
        return self

    def pixel(self, x, y):
        pixels, line, order, step = self.last
        i = y * line + x * step
        b = pixels[i : i + step]
        if order == 0:
            return (b[2], b[1], b[0])
        return (b[1], b[2], b[3]) if step == 4 else (b[0], b[1], b[2])

    def mean(self, x, y, r=6):
        total, n = [0, 0, 0], 0
        for dx in range(-r, r + 1, 2):
            for dy in range(-r, r + 1, 2):
                c = self.pixel(x + dx, y + dy)
                total = [total[i] + c[i] for i in range(3)]
                n += 1
        return tuple(v / n for v in total)

    def save(self, name, size=(WIDTH, HEIGHT)):
        """The top left of the last grab as a PNG in the work folder, for a person to look at."""
        rows = []
        for y in range(size[1]):
            row = bytearray(b"\0")
            for x in range(size[0]):
                row += bytes(self.pixel(x, y))
            rows.append(bytes(row))

        def chunk(kind, body):
            return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

        head = struct.pack(">IIBBBBB", size[0], size[1], 8, 2, 0, 0, 0)
        png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", head) + chunk(b"IDAT", zlib.compress(b"".join(rows), 1))
        with open(os.path.join(self.work, name), "wb") as f:
            f.write(png + chunk(b"IEND", b""))


class Pointer:
    """The real mouse pointer and keyboard, through xdotool."""

    def __init__(self, display):
        self.env = dict(os.environ, DISPLAY=display)

    def run(self, *args):
        subprocess.run(["xdotool", *map(str, args)], env=self.env, check=True)

    def click(self, point):
        self.run("mousemove", point[0], point[1], "click", 1)

    def drag(self, start, end, steps=6):
        self.run("mousemove", start[0], start[1], "mousedown", 1)
        for i in range(1, steps + 1):
            x = start[0] + (end[0] - start[0]) * i // steps
            y = start[1] + (end[1] - start[1]) * i // steps
            time.sleep(0.02)
            self.run("mousemove", x, y)
        self.run("mouseup", 1)

    def key(self, name):
        self.run("key", name)

    def game_window(self):
        out = subprocess.run(["xdotool", "search", "--sync", "--name", "^Dorvy$"], env=self.env, check=True,
                             capture_output=True, text=True, timeout=60).stdout.split()
        if not out:
            raise Failure("the game's window was not found")
        return out[0]

    def place(self, window, size):
        """The window at the display's top left, `size` points large, as a player's drag of its edge leaves it."""
        self.run("windowmove", window, 0, 0, "windowsize", window, size[0], size[1])


def in_window(point, size):
    """A point of the 720 x 1280 window where it shows in a window of `size`: the laid-out screen scaled to fit,
    centred between bars."""
    s = min(size[0] / WIDTH, size[1] / HEIGHT)
    return (round((size[0] - WIDTH * s) / 2 + point[0] * s), round((size[1] - HEIGHT * s) / 2 + point[1] * s))


def bar_points(size):
    """The middle of each bar of a window of `size` (none where the shapes agree)."""
    s = min(size[0] / WIDTH, size[1] / HEIGHT)
    side, top = (size[0] - WIDTH * s) / 2, (size[1] - HEIGHT * s) / 2
    points = []
    if side >= 4:
        points += [(round(side / 2), size[1] // 2), (round(size[0] - side / 2), size[1] // 2)]
    if top >= 4:
        points += [(size[0] // 2, round(top / 2)), (size[0] // 2, round(size[1] - top / 2))]
    return points


def lobby_buttons_shown(screen, size):
    """The lobby buttons that do not show where they should in a window of `size`."""
    return [name for name, marks in LOBBY_BUTTONS.items()
            if not all(test(screen.mean(*in_window(p, size), r=2)) for p, test in marks)]


def cell_point(cell):
    return (FIRST_CELL[0] + CELL_STEP[0] * (cell[0] - 1), FIRST_CELL[1] + CELL_STEP[1] * (cell[1] - 1))


def read_board(screen):
    """Each cell's block kind, or 0 where the colour matches none (a special, a falling block, an effect)."""
    board = {}
    for x in COLUMNS:
        for y in ROWS:
            c = screen.mean(*cell_point((x, y)))
            kind, colour = min(KIND_COLOURS.items(), key=lambda kc: sum((c[i] - kc[1][i]) ** 2 for i in range(3)))
            board[(x, y)] = kind if all(abs(c[i] - colour[i]) < COLOUR_TOLERANCE for i in range(3)) else 0
    return board


def lines_after_swap(board, a, b):
    """The cells that line up in threes or more once a and b trade places."""
    after = dict(board)
    after[a], after[b] = board[b], board[a]
    found = set()
    for p in (a, b):
        kind = after[p]
        if not kind:
            continue
        for dx, dy in ((1, 0), (0, 1)):
            run = [p]
            for sign in (1, -1):
                q = (p[0] + sign * dx, p[1] + sign * dy)
                while after.get(q) == kind:
                    run.append(q)
                    q = (q[0] + sign * dx, q[1] + sign * dy)
            if len(run) >= 3:
                found |= set(run)
    return found, after


def best_swap(board, skip=()):
    """The swap that lines up the most wanted blocks, then the most blocks; a special with a neighbour otherwise.
    Swaps in `skip` left this very board as it was, so they are not tried again on it."""
    best, special = None, None
    for (x, y), kind in board.items():
        for q in ((x + 1, y), (x, y + 1)):
            if q not in board or ((x, y), q) in skip:
                continue
            if not kind or not board[q]:
                special = special or ((x, y), q)
                continue
            found, after = lines_after_swap(board, (x, y), q)
            if not found:
                continue
            score = sum(10 for c in found if after[c] == WANTED_KIND) + len(found)
            if best is None or score > best[0]:
                best = (score, ((x, y), q))
    return best[1] if best else special


class Game:
    def __init__(self, exe, display, save_dir, log):
        env = dict(os.environ, DISPLAY=display, SDL_VIDEODRIVER="x11", SDL_AUDIODRIVER="dummy")
        self.process = subprocess.Popen(
            [exe, "--size", f"{WIDTH}x{HEIGHT}", "--save-dir", save_dir, "--lang", "en_US"],
            env=env,
            stdout=log,
            stderr=subprocess.STDOUT,
        )
        self.save_dir = save_dir

    def stored(self):
        try:
            with open(os.path.join(self.save_dir, "settings.json")) as f:
                return json.load(f)
        except (OSError, ValueError):
            return {}

    def first_stage_stars(self):
        data = self.stored().get("UserData", "")
        return int(data[0]) if data[:1].isdigit() else 0

    def alive(self):
        return self.process.poll() is None

    def stop(self):
        if self.alive():
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()


def wait_for(what, test, screen, game, limit=60, step=0.25):
    end = time.monotonic() + limit
    while time.monotonic() < end:
        if not game.alive():
            raise Failure(f"the game ended while waiting for {what}")
        screen.grab()
        if test(screen):
            return
        time.sleep(step)
    screen.save("timed_out.png")
    raise Failure(f"no {what} after {limit} s (last screen in timed_out.png)")


def settled_board(screen, game, limit=30):
    """The board once three grabs in a row read the same."""
    end = time.monotonic() + limit
    last, same = None, 0
    while time.monotonic() < end:
        board = read_board(screen.grab())
        same = same + 1 if board == last else 0
        last = board
        if same >= 2 or game.first_stage_stars():
            return board
        time.sleep(0.3)
    screen.save("unsettled.png")
    raise Failure("the board never came to rest")


def launch(exe, display, save_dir, work, name):
    log = open(os.path.join(work, name + ".log"), "w")
    game = Game(exe, display, save_dir, log)
    return game


def play(exe, display, work):
    save_dir = os.path.join(work, "save")
    os.makedirs(save_dir, exist_ok=True)
    screen, pointer = Screen(display, work), Pointer(display)

    game = launch(exe, display, save_dir, work, "first_run")
    try:
        wait_for("lobby play button", lambda s: green(s.mean(*LOBBY_PLAY_FACE)), screen, game, limit=90)
        screen.save("lobby.png")
        pointer.click(LOBBY_PLAY)
        wait_for("start window", lambda s: green(s.mean(*START_PLAY_FACE)), screen, game)
        screen.save("start_window.png")
        pointer.click(START_PLAY)
        wait_for("first stage's board", lambda s: all(read_board(s).values()), screen, game)
        time.sleep(1.5)
        pointer.drag(cell_point(LESSON_SWAP[0]), cell_point(LESSON_SWAP[1]))
        time.sleep(2.5)
        # The lesson's second step points at the goals and ends on any tap; with no lesson the tap hits nothing.
        pointer.click(EMPTY_SEA)
        moves = 1
        last_board, last_swap, in_vain = None, None, set()
        while not game.first_stage_stars():
            board = settled_board(screen, game)
            if game.first_stage_stars():
                break
            if moves == 1:
                screen.save("first_move.png")
            # A swap that changed nothing (misread, or a swap the board refuses) is not repeated on the same board.
            if board != last_board:
                in_vain = set()
            elif last_swap:
                in_vain.add(last_swap)
            swap = best_swap(board, in_vain)
            last_board, last_swap = board, swap
            if swap is None or moves > 30:
                screen.save("no_move.png")
                raise Failure(f"no move found after {moves} moves (board in no_move.png)")
            pointer.drag(cell_point(swap[0]), cell_point(swap[1]))
            moves += 1
            time.sleep(0.6)
        print(f"won the first stage with {game.first_stage_stars()} stars in {moves} drags")
        wait_for("result's Next button", lambda s: green(s.mean(*RESULT_NEXT_FACE)), screen, game, limit=90)
        screen.save("result.png")
        # Next takes a tap only once it has faded in fully; on a slow machine the first tap can come early, and a
        # player taps again.
        for attempt in range(8):
            pointer.click(RESULT_NEXT)
            try:
                wait_for("second stage's start window", lambda s: green(s.mean(*START_PLAY_FACE)), screen, game,
                         limit=8)
                break
            except Failure:
                if attempt == 7:
                    raise
        screen.save("next_start_window.png")
        # Back closes the start window; back in the lobby asks whether to quit.
        pointer.key("Escape")
        wait_for("lobby", lambda s: green(s.mean(*LOBBY_PLAY_FACE)), screen, game)
        time.sleep(1)
        pointer.key("Escape")
        time.sleep(1.5)
        screen.grab().save("quit_question.png")
        pointer.click(QUIT_YES)
        try:
            game.process.wait(20)
        except subprocess.TimeoutExpired:
            raise Failure("the game did not end on the quit question's Quit")
        stars = game.first_stage_stars()
        if not stars:
            raise Failure("no stars stored for the first stage after quitting")
    finally:
        game.stop()

    game = launch(exe, display, save_dir, work, "second_run")
    try:
        # The second start shows the notice once, then today's calendar: OK, then Claim and back.
        lobby = lambda s: green(s.mean(*LOBBY_PLAY_FACE))
        notice = lambda s: green(s.mean(*NOTICE_OK_FACE))
        calendar = lambda s: green(s.mean(*CLAIM_FACE))
        for _ in range(3):
            wait_for("lobby or a start-up window", lambda s: lobby(s) or notice(s) or calendar(s), screen, game, 90)
            time.sleep(1)
            if lobby(screen.grab()):
                break
            if notice(screen):
                screen.save("notice.png")
                pointer.click(NOTICE_OK)
            elif calendar(screen):
                screen.save("calendar.png")
                pointer.click(CLAIM)
                time.sleep(2)
                pointer.key("Escape")
            time.sleep(1.5)
        wait_for("lobby after the second start", lobby, screen, game)
        pointer.click(LOBBY_PLAY)
        wait_for("start window after the second start", lambda s: green(s.mean(*START_PLAY_FACE)), screen, game)
        screen.save("second_start_window.png")
        if game.first_stage_stars() != stars:
            raise Failure(f"the first stage's {stars} stars read {game.first_stage_stars()} after a new start")
    finally:
        game.stop()
    print(f"the first stage keeps its {stars} stars after a new start")


def resized_windows(exe, display, work):
    """From an empty save to the lobby, then the window made wide, tall and square: each time every lobby button
    shows where the laid-out screen's scale puts it, between bars; the last time the Stage button opens the start
    window at that place."""
    save_dir = os.path.join(work, "resized_save")
    shutil.rmtree(save_dir, ignore_errors=True)
    os.makedirs(save_dir)
    screen, pointer = Screen(display, work), Pointer(display)
    game = launch(exe, display, save_dir, work, "resized_run")
    try:
        window = pointer.game_window()
        pointer.place(window, (WIDTH, HEIGHT))
        wait_for("lobby buttons", lambda s: not lobby_buttons_shown(s, (WIDTH, HEIGHT)), screen, game, limit=90)
        size = (WIDTH, HEIGHT)
        for size in RESIZES:
            pointer.place(window, size)
            name = f"lobby_{size[0]}x{size[1]}.png"
            try:
                wait_for(f"every lobby button in a {size[0]} x {size[1]} window",
                         lambda s: not lobby_buttons_shown(s, size), screen, game, limit=15)
            except Failure:
                screen.save(name, size)
                missing = ", ".join(lobby_buttons_shown(screen, size))
                raise Failure(f"in a {size[0]} x {size[1]} window the lobby lacks {missing} ({name})")
            screen.save(name, size)
            lit = [p for p in bar_points(size) if not black(screen.mean(*p, r=2))]
            if lit:
                raise Failure(f"in a {size[0]} x {size[1]} window the bars are not dark at {lit} ({name})")
        pointer.click(in_window(LOBBY_PLAY, size))
        wait_for(f"start window in a {size[0]} x {size[1]} window",
                 lambda s: green(s.mean(*in_window(START_PLAY_FACE, size), r=3)), screen, game)
        screen.save(f"start_window_{size[0]}x{size[1]}.png", size)
    finally:
        game.stop()
    print("the lobby keeps every button on screen in " + ", ".join(f"{w} x {h}" for w, h in RESIZES) + " windows")


def start_display(size=(WIDTH, HEIGHT)):
    """Xvfb on the first free display number, which it reports on a pipe."""
    read, write = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write), "-screen", "0", f"{size[0]}x{size[1]}x24", "-nolisten", "tcp", "-noreset"],
        pass_fds=(write,),
        stdout=subprocess.DEVNULL,
        stderr=subprocess.DEVNULL,
    )
    os.close(write)
    with os.fdopen(read) as f:
        number = f.readline().strip()
    if not number:
        server.kill()
        raise Failure("Xvfb did not start")
    return server, ":" + number


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--game", required=True, help="the desktop executable")
    parser.add_argument("--work", help="folder for the save, logs and screen grabs (default: a temporary one)")
    args = parser.parse_args()
    missing = [tool for tool in ("Xvfb", "xdotool", "xwd") if not shutil.which(tool)]
    if missing:
        print("skipped: missing " + ", ".join(missing))
        return SKIP
    work = args.work or tempfile.mkdtemp(prefix="dorvy-window-")
    shutil.rmtree(os.path.join(work, "save"), ignore_errors=True)
    os.makedirs(work, exist_ok=True)
    for size, run in (((WIDTH, HEIGHT), play), (RESIZE_DISPLAY, resized_windows)):
        server, display = start_display(size)
        try:
            run(os.path.abspath(args.game), display, work)
        except Failure as e:
            print(f"failed: {e} (grabs and logs in {work})", file=sys.stderr)
            return 1
        finally:
            server.terminate()
            server.wait()
    print(f"passed (grabs in {work})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
