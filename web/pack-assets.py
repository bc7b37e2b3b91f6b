#!/usr/bin/env python3
"""Packs the generated pictures and sounds for the browser, where every byte crosses the
network: pictures become WebP (near-lossless, so text stays crisp), sounds Opus. The files
keep the names the scenes load; the decoders tell the formats apart by their bytes.

    pack-assets.py ASSET_DIR OUT_DIR

OUT_DIR/converted holds every converted file, redone only when its source is newer.
OUT_DIR/files holds each distinct file once (many pictures are the same picture under
other names), and OUT_DIR/aliases.js tells the page which names are links to which file.
Only what scenes load is packed: not the generator's contact sheet or its stamps.
"""
import concurrent.futures
import hashlib
import json
import os
import shutil
import subprocess
import sys
import tempfile

SKIPPED = {"contact-sheet.png"}
# Big pictures are worth the encoder's slowest, smallest setting; the rest are not.
BIG_PICTURE = 100_000
SOUND_BITRATE_KBPS = "20"


def convert(source, target):
    name = os.path.basename(source)
    partial = target + ".partial"
    if name.endswith(".png"):
        effort = "9" if os.path.getsize(source) > BIG_PICTURE else "6"
        subprocess.run(["cwebp", "-quiet", "-near_lossless", "60", "-z", effort, "-metadata", "none",
                        source, "-o", partial], check=True)
    elif name.endswith(".mp3"):
        with tempfile.TemporaryDirectory() as scratch:
            wav = os.path.join(scratch, "sound.wav")
            subprocess.run(["lame", "--quiet", "--decode", source, wav], check=True)
            subprocess.run(["opusenc", "--quiet", "--bitrate", SOUND_BITRATE_KBPS, "--discard-comments",
                            wav, partial], check=True)
    else:
        shutil.copyfile(source, partial)
    os.replace(partial, target)


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: pack-assets.py ASSET_DIR OUT_DIR")
    source_dir, out_dir = sys.argv[1:]
    converted_dir = os.path.join(out_dir, "converted")
    files_dir = os.path.join(out_dir, "files")
    os.makedirs(converted_dir, exist_ok=True)
    names = sorted(n for n in os.listdir(source_dir)
                   if n not in SKIPPED and not n.startswith(".") and os.path.isfile(os.path.join(source_dir, n)))

    def stale(name):
        target = os.path.join(converted_dir, name)
        return not os.path.exists(target) or os.path.getmtime(target) < os.path.getmtime(os.path.join(source_dir, name))

    todo = [n for n in names if stale(n)]
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 4) as pool:
        for future in [pool.submit(convert, os.path.join(source_dir, n), os.path.join(converted_dir, n)) for n in todo]:
            future.result()
    for gone in set(os.listdir(converted_dir)) - set(names):
        os.remove(os.path.join(converted_dir, gone))

    # The first name (in name order) of each distinct content is the file; the others link to it.
    first_of, aliases = {}, {}
    for name in names:
        with open(os.path.join(converted_dir, name), "rb") as f:
            digest = hashlib.sha256(f.read()).hexdigest()
        if digest in first_of:
            aliases[name] = first_of[digest]
        else:
            first_of[digest] = name
    shutil.rmtree(files_dir, ignore_errors=True)
    os.makedirs(files_dir)
    for name in first_of.values():
        os.link(os.path.join(converted_dir, name), os.path.join(files_dir, name))
    script = ("// Written by web/pack-assets.py: asset names whose file is another name's.\n"
              f"Module.assetAliases = {json.dumps(aliases, indent=0, sort_keys=True)};\n")
    with open(os.path.join(out_dir, "aliases.js"), "w", encoding="utf-8") as f:
        f.write(script)
    print(f"web assets: {len(todo)} converted, {len(first_of)} files, {len(aliases)} links")


if __name__ == "__main__":
    main()
