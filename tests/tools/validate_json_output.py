#!/usr/bin/python3
"""Checks wgmousectl's --json output against the command's JSON Schema.

    validate_json_output.py SCHEMA < OUTPUT
        Every line of OUTPUT must be one JSON object that the schema accepts;
        an empty OUTPUT fails.
    validate_json_output.py --check-schemas SCHEMA...
        Every file must be a valid JSON Schema (draft 2020-12).

The output is checked strictly: the published schemas let a reader meet
members added later, but what wgmousectl prints now must all be described, so
a member the schema does not name fails here.

Debian's python3-jsonschema (scripts/install-deps.sh test): run it with
/usr/bin/python3, which has it.
"""

import copy
import json
import sys

import jsonschema


def load_schema(path):
    with open(path, encoding="utf-8") as file:
        schema = json.load(file)
    jsonschema.Draft202012Validator.check_schema(schema)
    return schema


def strict(schema):
    """The schema with every object closed to members it does not describe.

    An `if` stays open: it only picks which branch applies."""
    schema = copy.deepcopy(schema)

    def close(node, inside_if):
        if isinstance(node, dict):
            if "properties" in node and not inside_if:
                node.setdefault("unevaluatedProperties", False)
            for key, value in node.items():
                close(value, inside_if or key == "if")
        elif isinstance(node, list):
            for value in node:
                close(value, inside_if)

    close(schema, False)
    return schema


def validate_lines(schema_path, text):
    validator = jsonschema.Draft202012Validator(strict(load_schema(schema_path)))
    lines = [line for line in text.splitlines() if line.strip()]
    if not lines:
        return ["no output"]
    problems = []
    for number, line in enumerate(lines, start=1):
        try:
            document = json.loads(line)
        except json.JSONDecodeError as error:
            problems.append(f"line {number}: not JSON ({error}): {line}")
            continue
        for error in validator.iter_errors(document):
            where = "/".join(str(part) for part in error.absolute_path) or "(top)"
            problems.append(f"line {number}: {where}: {error.message}")
    return problems


def main(arguments):
    if arguments[:1] == ["--check-schemas"] and len(arguments) > 1:
        problems = []
        for path in arguments[1:]:
            try:
                load_schema(path)
            except (OSError, ValueError, jsonschema.SchemaError) as error:
                problems.append(f"{path}: {error}")
    elif len(arguments) == 1:
        problems = validate_lines(arguments[0], sys.stdin.read())
    else:
        print(__doc__, file=sys.stderr)
        return 2
    for problem in problems:
        print(problem, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
