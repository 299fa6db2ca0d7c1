"""New players on a fresh data folder who learn the game only from the tutorial's hands.

usage: tutorial_player.py COURTLINE DATA_DIR (follow | link-first)

follow: whenever the hand shows, the finger presses where the hand starts, slides along its
path to where it ends, and lets go there; whenever the buy arrow shows, it buys. It must finish
all five steps, with a merge on the way.
link-first: the same player, but in the merge step it first drops the dragged figure in front of
its merge partner, which links the two. That must not end the tutorial: the steps complete in
order only.

Either way, the end leaves nothing of the steps on screen, the buy buttons stay, and a purchase
afterwards runs no step again. Prints one line on success; exits 1 with the reason otherwise.
"""
import sys

import court

SLIDE_FRAMES = 36  # 0.6 s from the hand's start to its end
HOLD_FRAMES = 12   # resting there before letting go
STEP_PARTS = {"text1", "text2", "text3", "hand", "arrow", "buyArrow"}


def steps(state):
    return state["tutorial"]["steps"]


def follow_hand(driver, hand):
    (x0, y0), (x1, y1) = hand["from"], hand["to"]
    lines = ["press %g %g" % (x0, y0), "frames 2"]
    for i in range(1, SLIDE_FRAMES + 1):
        t = i / SLIDE_FRAMES
        lines += ["move %g %g" % (x0 + (x1 - x0) * t, y0 + (y1 - y0) * t), "frames 1"]
    lines += ["frames %d" % HOLD_FRAMES, "release", "frames 2"]
    return driver.send("\n".join(lines), 2 + SLIDE_FRAMES + HOLD_FRAMES + 2)


def check(condition, text):
    if not condition:
        print("tutorial player: " + text, file=sys.stderr)
        sys.exit(1)


def main():
    courtline, data, kind = sys.argv[1:4]
    driver = court.Driver(courtline, data, 1, sys.stderr)
    state = driver.send(*court.click("TapToPlayButton"))
    state = driver.send(*court.advance(1.0))
    linked_early = False
    merged = False
    for _ in range(200):
        if state["tutorial"]["played"]:
            break
        shown = state["tutorial"]["shown"]
        hand = state["tutorial"]["hand"]
        if kind == "link-first" and steps(state)[:3] == [True, True, False] and not linked_early:
            # The partner stands on the first start slot, the dragged figure on the middle one:
            # in front of the partner is slot 5.
            linked_early = True
            state = driver.send(*court.drag(2, 5, 0.6))
            state = driver.send(*court.advance(1.0))
            check(state["slots"][0]["after"] == 5, "the early drop did not link: %s" %
                  state["slots"][0])
            check(steps(state) == [True, True, False, False, False] and
                  not state["tutorial"]["played"],
                  "a link before the merge moved the tutorial on: %s" % state["tutorial"])
            check({"text2", "hand"} <= set(state["tutorial"]["shown"]),
                  "the merge step lost its hand or text: %s" % state["tutorial"]["shown"])
            continue
        if "buyArrow" in shown and "BuyButton" in state["buttons"]:
            state = driver.send(*court.click("BuyButton"))
            state = driver.send(*court.advance(0.5))
        elif hand is not None:
            before = steps(state)
            state = follow_hand(driver, hand)
            if not before[2] and steps(state)[2]:
                merged = True
            state = driver.send(*court.advance(0.5))
        else:
            state = driver.send(*court.advance(0.2))
    check(state["tutorial"]["played"], "never finished: %s" % state["tutorial"])
    check(steps(state) == [True] * 5, "finished with steps %s" % steps(state))
    check(merged, "finished without the merge step")
    levels = court.court(state)
    check(sorted(levels.values()) == [0, 1], "the court after the tutorial: %s" % levels)
    check(not STEP_PARTS & set(state["tutorial"]["shown"]),
          "left on screen at the end: %s" % state["tutorial"]["shown"])
    check("BuyButton" in state["buttons"], "no buy button at the end: %s" % state["buttons"])
    state = driver.send(*court.advance(4.0))
    check(state["tutorial"]["shown"] == [], "after the end: %s" % state["tutorial"]["shown"])
    for _ in range(2):
        state = driver.send("key L\nkey L\nkey L", 6)  # money enough for any early price
        check("BuyButton" in state["buttons"], "no buy button to press: %s" % state["buttons"])
        state = driver.send(*court.click("BuyButton"))
        state = driver.send(*court.advance(3.0))
        check(state["tutorial"]["shown"] == [] and steps(state) == [True] * 5,
              "a purchase after the end ran the tutorial: %s" % state["tutorial"])
    check(driver.quit() == 0, "the quit failed")
    print("tutorial player (%s): finished in %.1f s with a merge" % (kind, state["realTime"]))


if __name__ == "__main__":
    main()
