"""Checks of the play-through's pictures: a PNG reader (8-bit RGB or RGBA, as the game
writes them) and the two checks, not blank and the shown panel's Chinese texts drawn."""
import re
import struct
import zlib

# A panel's own texts: under "<plane>/UI<Name>/Panel/", authored or copied from its template.
PANEL = re.compile(r"/UI[A-Za-z]+(\(Clone\))?/Panel/")

# A pixel counts as ink when its channels differ from the box's commonest colour by this
# much in sum.
INK_DIFFERENCE = 60
# A drawn text covers at least this share of its box with ink.
MIN_INK_SHARE = 0.01


def read_png(path):
    """(width, height, rows): rows top first, each a list of (r, g, b)."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(path + ": not a PNG")
    at, idat = 8, b""
    width = height = channels = 0
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace:
                raise ValueError(path + ": not 8-bit RGB or RGBA")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for x in range(stride):
            a = line[x - channels] if x >= channels else 0
            b = previous[x]
            c = previous[x - channels] if x >= channels else 0
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[i:i + 3]) for i in range(0, stride, channels)])
        previous = line
    return width, height, rows


def blank_problem(picture):
    """Why the picture is blank, or None: one colour, or nearly, over the whole frame."""
    width, height, rows = picture
    colours = set()
    for y in range(0, height, 8):
        for x in range(0, width, 8):
            colours.add(tuple(v >> 4 for v in rows[y][x]))
    return None if len(colours) >= 16 else "blank ({0} colours)".format(len(colours))


def ink_share(picture, rect):
    """The share of ink in a box given in reference units [x, y, w, h] from the lower left."""
    width, height, rows = picture
    sx, sy = width / 1280.0, height / 720.0
    x0, x1 = int(rect[0] * sx), int((rect[0] + rect[2]) * sx)
    top, bottom = int(height - (rect[1] + rect[3]) * sy), int(height - rect[1] * sy)
    pixels = [rows[y][x] for y in range(max(top, 0), min(bottom, height))
              for x in range(max(x0, 0), min(x1, width))]
    if not pixels:
        return 0.0
    counts = {}
    for p in pixels:
        counts[p] = counts.get(p, 0) + 1
    ground = max(counts, key=counts.get)
    ink = sum(1 for p in pixels if sum(abs(a - b) for a, b in zip(p, ground)) > INK_DIFFERENCE)
    return ink / len(pixels)


def chinese(text):
    return any("\u4e00" <= ch <= "\u9fff" for ch in text)


def inside(rect, outer):
    return (rect[0] >= outer[0] and rect[1] >= outer[1] and
            rect[0] + rect[2] <= outer[0] + outer[2] and rect[1] + rect[3] <= outer[1] + outer[3])


def overlap(a, b):
    return (a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and
            a[1] < b[1] + b[3] and b[1] < a[1] + a[3])


def opaque(w):
    return "sprite" in w and w.get("colour", "").upper().endswith("FF")


def panel_texts(state):
    """The Chinese texts of the shown panel that are wholly inside the screen and every box
    above them (a scrolled list hides what lies outside its own) and that no opaque box of
    another plane drawn later covers (a dialog over the panel); none without a panel
    (texts over the scene have no flat ground to tell ink from)."""
    shown = state.get("ui", {}).get("widgets", [])
    boxes = {}
    for w in shown:
        boxes.setdefault(w["path"], []).append(w["rect"])

    def unclipped(w):
        if not inside(w["rect"], [0, 0, 1280, 720]):
            return False
        parts = w["path"].split("/")
        for end in range(1, len(parts)):
            above = boxes.get("/".join(parts[:end]), [])
            # Rows of a list share their paths: any one of them holding it will do.
            if above and not any(inside(w["rect"], box) for box in above):
                return False
        return True

    def plane(w):
        return w["path"].split("/")[:2]

    def covered(index, w):
        return any(opaque(later) and plane(later) != plane(w) and overlap(w["rect"], later["rect"])
                   for later in shown[index + 1:])

    texts = [w for i, w in enumerate(shown)
             if chinese(w.get("text", "")) and unclipped(w) and not covered(i, w)]
    dialogs = ("/UIPrivacyTip/", "/ItemSplit/Box/")
    panel = [w for w in texts if PANEL.search(w["path"]) or any(d in w["path"] for d in dialogs)]
    return panel


def check(path, state):
    """What is wrong with the picture of a step whose dump is `state`, as texts."""
    picture = read_png(path)
    problems = []
    blank = blank_problem(picture)
    if blank:
        return [blank]
    for w in panel_texts(state):
        share = ink_share(picture, w["rect"])
        if share < MIN_INK_SHARE:
            problems.append("no glyphs drawn for {0!r} at {1} ({2:.3f} ink)".format(
                w["text"], w["rect"], share))
    return problems
