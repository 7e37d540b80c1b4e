#!/usr/bin/env python3
"""Lists, for every character sprite of the content pack, the startup of each of its attacks: the
ticks from the attack's first frame to its first frame that carries an attack box (or, for a cast,
the frame that makes its missile), read from the content sources (content/pack). A person answers a
swing he sees start in about 5 to 8 ticks, so an attack whose first hit comes sooner cannot be
guarded on sight, only ahead of it.

  scripts/attack-startup.py [--pack content/pack] [--below N] [--sprite ID,...]

--below N lists only the attacks whose startup is under N ticks. Each line: sprite, action, its
type, how the computer starts it (a: the attack key; the key trigger and its MP; jump/dash: from
those moves), the startup in ticks, the first hit's blow and its HP, and the blows' HP over the
whole action. The sprite's own blow set (blows=) replaces a shared blow of the same name. A frame's
ticks are its dur=; the hit box is live from the first tick of its frame.
"""
import argparse
import os
import re
import sys


def words(line):
    return line.split()


def attrs(ws):
    out = {}
    for w in ws:
        if "=" in w:
            k, v = w.split("=", 1)
            out[k] = v
    return out


def read_lines(path):
    with open(path, encoding="utf-8") as f:
        for raw in f:
            line = raw.split("#", 1)[0].rstrip()
            if line.strip():
                yield line.strip()


def read_sprites(pack):
    sprites = []
    for line in read_lines(os.path.join(pack, "sprites.txt")):
        ws = words(line)
        if ws[0] != "sprite":
            continue
        a = attrs(ws[2:])
        if a.get("type") != "human":
            continue
        sprites.append((ws[1], a))
    return sprites


def read_blows(pack):
    blows = {}
    for line in read_lines(os.path.join(pack, "global.txt")):
        ws = words(line)
        if ws[0] == "attack":
            blows[ws[1]] = int(attrs(ws[2:]).get("hp", "0"))
    return blows


def actions_of(pack, sprite_id, files):
    """The actions (name -> (attrs, frames)) and triggers a sprite reads, in file order."""
    actions, order, triggers = {}, [], []
    for name in files:
        kept = True
        current = None
        for line in read_lines(os.path.join(pack, "actions_" + name + ".txt")):
            ws = words(line)
            kw = ws[0]
            if kw == "for":
                kept = ws[1] == "*" or sprite_id in ws[1].split(",")
                current = None
                continue
            if not kept:
                continue
            if kw == "action":
                a = attrs(ws[2:])
                frames = []
                if "like" in a and a["like"] in actions:
                    frames = [dict(fr) for fr in actions[a["like"]][1]]
                actions[ws[1]] = (a, frames)
                if ws[1] not in order:
                    order.append(ws[1])
                current = ws[1]
            elif kw == "group":
                current = None
            elif kw == "frame" and current:
                a = attrs(ws[1:])
                actions[current][1].append({"dur": int(a.get("dur", "1")), "blows": [], "cre": None})
            elif kw == "attack" and current and actions[current][1]:
                actions[current][1][-1]["blows"].append(ws[1])
            elif kw == "point" and current and actions[current][1] and ws[1] == "cre":
                actions[current][1][-1]["cre"] = attrs(ws[2:]).get("item", "?")
            elif kw == "trigger":
                triggers.append((ws[1], attrs(ws[2:])))
    return actions, order, triggers


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--pack", default=os.path.join(os.path.dirname(__file__), "..", "content", "pack"))
    ap.add_argument("--below", type=int, default=None)
    ap.add_argument("--sprite", default=None)
    args = ap.parse_args()
    blows = read_blows(args.pack)
    wanted = set(args.sprite.split(",")) if args.sprite else None
    print("sprite action type started-by startup first-blow first-hp all-hp")
    for sid, sa in read_sprites(args.pack):
        if wanted and sid not in wanted:
            continue
        files = sa.get("actions", "human").split(",")
        actions, order, triggers = actions_of(args.pack, sid, files)
        blow_set = sa.get("blows")
        started = {}
        for keys, t in triggers:
            to = t.get("to")
            if to and to not in started:
                started[to] = keys + (" mp=" + t["mp"] if "mp" in t else "")
        for name in order:
            a, frames = actions[name]
            kind = a.get("type", "")
            if kind not in ("attack", "custom"):
                continue
            ticks, first, first_hp, total = 0, None, 0, 0
            for fr in frames:
                hit = fr["blows"] or fr["cre"]
                if hit and first is None:
                    if fr["blows"]:
                        b = fr["blows"][0]
                        if blow_set and b + "_" + blow_set in blows:
                            b = b + "_" + blow_set
                        first, first_hp = b, blows.get(b, 0)
                    else:
                        first = "missile:" + fr["cre"]
                for b in fr["blows"]:
                    if blow_set and b + "_" + blow_set in blows:
                        b = b + "_" + blow_set
                    total += blows.get(b, 0)
                if first is None:
                    ticks += fr["dur"]
            if first is None:
                continue
            if args.below is not None and ticks >= args.below:
                continue
            by = started.get(name, "a" if kind == "attack" else "-")
            print(f"{sid} {name} {kind} {by.replace(' ', ',')} {ticks} {first} {first_hp} {total}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
