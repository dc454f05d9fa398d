#!/usr/bin/env python3
"""Validates every JSON that zelkor-fs writes against the schemas of
data/schema: dump (in both languages), check --json, lint --json and
diff --json of every menu file of examples/ and tests/fixtures/, and the
documents build reads there. build must accept every document the dump
schema allows: each dump, and each hand-written document, is built and
dumped again.

usage: validate_json.py ZELKOR_FS SOURCE_DIR WORK_DIR
"""

import itertools
import json
import os
import pathlib
import subprocess
import sys

import jsonschema

tool, source, work = sys.argv[1], pathlib.Path(sys.argv[2]), pathlib.Path(sys.argv[3])
database = source / "data" / "zelkor.dbf"
schemas = {
    name: jsonschema.Draft202012Validator(
        json.loads((source / "data" / "schema" / f"{name}.schema.json").read_text()))
    for name in ("dump", "check", "lint", "diff", "find")
}
for validator in schemas.values():
    validator.check_schema(validator.schema)
# The tool's messages in the language of the options alone.
environment = {k: v for k, v in os.environ.items() if k not in ("LC_ALL", "LC_MESSAGES", "LANG")}
failures = []


def run(*arguments):
    return subprocess.run([tool, *arguments], capture_output=True, env=environment, check=False)


def validate(schema, document, what):
    errors = sorted(schemas[schema].iter_errors(document), key=lambda e: list(e.path))
    for error in errors:
        failures.append(f"{what}: {'/'.join(map(str, error.path))}: {error.message}")
    return not errors


def validate_lines(schema, output, what):
    lines = output.decode().splitlines()
    for number, line in enumerate(lines, 1):
        validate(schema, json.loads(line), f"{what}, line {number}")
    return lines


def build_and_dump(json_file, what):
    """Builds json_file, which the dump schema allows, and validates its dump."""
    out = work / "built.fs"
    for name in ("built.fs", "built.properties"):
        (work / name).unlink(missing_ok=True)
    built = run("build", "--db", str(database), str(json_file), str(out))
    if built.returncode != 0:
        failures.append(f"{what}: build refuses it: {built.stderr.decode().strip()}")
        return
    dump = run("dump", "--db", str(database), str(out))
    validate("dump", json.loads(dump.stdout), f"dump of {what} built")


work.mkdir(parents=True, exist_ok=True)
menus = sorted(itertools.chain(source.glob("examples/**/*.fs"), source.glob("tests/fixtures/*.fs")))
documents = sorted(itertools.chain(source.glob("examples/**/*.json"), source.glob("tests/fixtures/*.json"),
                                   source.glob("tests/cli/expected/*.json")))
assert menus and documents

for menu in menus:
    name = menu.relative_to(source)
    validate_lines("check", run("check", "--json", str(menu)).stdout, f"check {name}")
    for language in ("en", "ru"):
        lint = run("lint", "--json", "--lang", language, "--db", str(database), str(menu))
        validate_lines("lint", lint.stdout, f"lint --lang {language} {name}")
        dump = run("dump", "--lang", language, "--db", str(database), str(menu))
        if dump.returncode != 0:
            continue  # a file with a format error has no dump
        text = work / f"dump.{language}.json"
        text.write_bytes(dump.stdout)
        if validate("dump", json.loads(dump.stdout), f"dump --lang {language} {name}"):
            build_and_dump(text, f"dump --lang {language} {name}")

for a, b in itertools.product(menus, repeat=2):
    for language in ("en", "ru"):
        diff = run("diff", "--json", "--lang", language, "--db", str(database), str(a), str(b))
        validate_lines("diff", diff.stdout,
                       f"diff --lang {language} {a.relative_to(source)} {b.relative_to(source)}")

# find over the examples and the fixtures, every kind of query; but for a
# text, which is also matched as the interface language shows it, the lines
# of both languages differ in "message" alone.
queries = [["--text", "e"], ["--function", "CNCT_PREFRDBOOK"], ["--function", "camera"], ["--icon", "png"], ["--link", "menus"],
           ["--bookmark", "http"]]
for folder, query in itertools.product((source / "examples", source / "tests" / "fixtures"), queries):
    lines = {}
    for language in ("en", "ru"):
        found = run("find", "--json", "--lang", language, "--db", str(database), *query, str(folder))
        what = f"find --lang {language} {' '.join(query)} {folder.relative_to(source)}"
        validate_lines("find", found.stdout, what)
        lines[language] = [{k: v for k, v in json.loads(line).items() if k != "message"}
                           for line in found.stdout.splitlines()]
    if query[0] != "--text" and lines["en"] != lines["ru"]:
        failures.append(f"find {' '.join(query)} {folder.relative_to(source)}: differs by language")

for document in documents:
    name = document.relative_to(source)
    if validate("dump", json.loads(document.read_text()), str(name)):
        build_and_dump(document, str(name))

# The schemas refuse what build refuses.
refused = [
    {"format": 3, "name": "M"},
    {"documentKind": "menu"},
    {"name": "M", "items": [{"nameKind": 4}]},
    {"format": 2, "name": "M", "items": [{"hide": "Yes"}]},
    {"name": "M", "items": [{"nameId": "X", "nameKind": 0}]},
    {"name": "M", "nmae": "typo"},
]
for document in refused:
    if schemas["dump"].is_valid(document):
        failures.append(f"the dump schema allows {json.dumps(document)}")

for failure in failures:
    print(failure)
print(f"{len(menus)} menu files and {len(documents)} documents: {len(failures)} failures")
sys.exit(1 if failures else 0)
