# The floating money texts read on the shipped court: pictures of a line that passes and scores
# (SDL's offscreen video driver, as the screenshot scenario takes them) show the basket's gold and
# the passes' green texts: each text's dark edge stands at least 4.5:1 (the usual contrast ratio
# for text) from its fill, and the text at least 4.5:1 from what lies around it (the court, seen
# through the text's dark plate), by its edge where that is light and by its fill where it is
# dark.
source "$(dirname "$0")/lib.bash"
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
export SDL_VIDEODRIVER=offscreen

probe="$(play "$work/probe" <<< $'advance 0.1\nstate')"
read -r -a key <<< "$(field "$probe" '" ".join(x["key"] for x in s["slots"])')"
script="setpref int isTutorialPlayed 1"
for pair in "0 5" "5 5" "10 5" "2 4" "7 4" "12 4"; do
  read -r slot level <<< "$pair"
  script+=$'\n'"setpref int ${key[$slot]} $level"
done
play "$work/court" <<< "$script"$'\nquit' > /dev/null
# A first run on a copy finds the frame of the first basket (the same in every run); the
# pictures are taken over its text, and over the pass texts before it.
cp -r "$work/court" "$work/first"
script=$'click TapToPlayButton'
for i in $(seq 1 150); do script+=$'\nframes 6\nstate'; done
steps="$(play "$work/first" <<< "$script" | python3 -c '
import json, sys
scored = [i + 1 for i, line in enumerate(sys.stdin) if json.loads(line)["sounds"].get("Basket", 0)]
print(scored[0] if scored else "")')"
[ -n "$steps" ] || fail "no basket in 15 seconds"
frames=$((steps * 6))
script=$'click TapToPlayButton\nframes '"$((frames - 50))"
for i in 1 2; do script+=$'\nframes 20\nscreenshot '"$work/shot-$i.png"; done
script+=$'\nframes 11\nscreenshot '"$work/shot-3.png"$'\nframes 12\nscreenshot '"$work/shot-4.png"
play "$work/court" <<< "$script" > /dev/null 2>&1
for i in 1 2 3 4; do convert "$work/shot-$i.png" -depth 8 "ppm:$work/shot-$i.ppm"; done

python3 - "$work"/shot-*.ppm <<'PY' || fail "money texts"
import sys

def load(path):
    data = open(path, "rb").read()
    fields, at = [], 0
    while len(fields) < 4:  # P6 width height maxval, blank separated
        while data[at:at + 1].isspace(): at += 1
        end = at
        while not data[end:end + 1].isspace(): end += 1
        fields.append(data[at:end]); at = end
    w, h = int(fields[1]), int(fields[2])
    return w, h, data[at + 1:]

def luminance(c):
    def lin(v):
        v /= 255
        return v / 12.92 if v <= 0.04045 else ((v + 0.055) / 1.055) ** 2.4
    r, g, b = (lin(v) for v in c)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b

def ratio(a, b):
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)

def near(c, ref, tolerance):
    return all(abs(x - y) <= tolerance for x, y in zip(c, ref))

def blend(c, a, b, tolerance=24):
    """Whether c lies between colours a and b (a glyph's smoothed border), in RGB."""
    ab = [y - x for x, y in zip(a, b)]
    t = sum((v - x) * d for v, x, d in zip(c, a, ab)) / sum(d * d for d in ab)
    t = min(1.0, max(0.0, t))
    return sum((v - (x + t * d)) ** 2 for v, x, d in zip(c, a, ab)) ** 0.5 <= tolerance

fills = {"basket": (0xff, 0xc2, 0x33), "pass": (0x2e, 0xc2, 0x7e)}
edge = (0x0b, 0x13, 0x30)
found = {name: [] for name in fills}
for path in sys.argv[1:]:
    w, h, px = load(path)
    at = lambda x, y: tuple(px[(y * w + x) * 3:(y * w + x) * 3 + 3])
    # The court between the HUD's bands.
    for y in range(int(h * 0.16), int(h * 0.8)):
        for x in range(4, w - 4):
            c = at(x, y)
            for name, fill in fills.items():
                if not near(c, fill, 14): continue
                ring = [at(x + dx, y + dy) for dx in range(-3, 4) for dy in range(-3, 4)]
                outline = [r for r in ring if near(r, edge, 14)]
                if not outline: continue  # a sparkle or a jersey, not an outlined text
                # What lies around the glyph beyond its edge (the court, under the text's plate):
                # the pixels 3 and 4 away that are neither edge nor fill.
                far = [at(min(w - 1, max(0, x + dx)), min(h - 1, max(0, y + dy)))
                       for dx in (-4, -3, 0, 3, 4) for dy in (-4, -3, 0, 3, 4) if dx or dy]
                court = [r for r in far if not blend(r, fill, edge)]
                found[name].append((c, outline[0], court))
for name, pixels in found.items():
    assert len(pixels) >= 40, "too few %s text pixels in the pictures: %d" % (name, len(pixels))
    text = sorted(ratio(c, o) for c, o, _ in pixels)[len(pixels) // 2]
    # Against each bit of court around it, the text stands out by its edge (a light court) or by
    # its fill (a dark one).
    against = sorted(max(ratio(o, k), ratio(c, k)) for c, o, court in pixels for k in court)
    worst = against[len(against) // 20]  # all but the worst twentieth of the samples
    print("%s texts: %d pixels, fill to edge %.1f:1, text to court %.1f:1 (5th percentile)"
          % (name, len(pixels), text, worst))
    assert text >= 4.5, (name, text)
    assert worst >= 4.5, (name, worst)
PY
echo "contrast: ok"
