"""Writes the generators' content files."""

import json
import os


def write_file(root, path, data):
    """Writes data under root at path, making the folders on the way: a text as it is, anything
    else as indented JSON with a final newline."""
    full = os.path.join(root, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        if isinstance(data, str):
            f.write(data)
        else:
            json.dump(data, f, indent=2)
            f.write("\n")
