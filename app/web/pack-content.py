#!/usr/bin/env python3
"""Copies the content folder for the browser's download, with every JSON file written compactly.

The game reads the same values; only the indentation, which is most of the bytes of the level
templates and scenes, is left out.

    pack-content.py SOURCE DESTINATION
"""
import json
import shutil
import sys
from pathlib import Path


def main() -> None:
    source, destination = Path(sys.argv[1]), Path(sys.argv[2])
    if destination.exists():
        shutil.rmtree(destination)
    for path in sorted(source.rglob("*")):
        target = destination / path.relative_to(source)
        # The levels' solution scripts are for the tests and the solver; a page never reads them.
        if path.relative_to(source).parts[0] == "solutions":
            continue
        if path.is_dir():
            target.mkdir(parents=True, exist_ok=True)
        elif path.suffix == ".json":
            try:
                value = json.loads(path.read_text(encoding="utf-8"))
            except ValueError as error:
                sys.exit(f"{path}: not valid JSON: {error}")
            target.parent.mkdir(parents=True, exist_ok=True)
            target.write_text(json.dumps(value, ensure_ascii=False, separators=(",", ":")), encoding="utf-8")
        else:
            target.parent.mkdir(parents=True, exist_ok=True)
            shutil.copyfile(path, target)


if __name__ == "__main__":
    main()
