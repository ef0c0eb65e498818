"""The naming rules of the C++ tree that a pattern can see (README,
"Contributing"): constants in PascalCase, fixed-width integers spelled with
std::, test names in lowerCamelCase, private data members with a trailing
underscore. Used by check_layers.py."""

import re

# Fixed-width and size types without std::, Qt's integer aliases, and
# integer types spelled out.
BARE_INTEGER = re.compile(r"(?<![\w:])(u?int(?:8|16|32|64)_t|size_t|ptrdiff_t)\b")
QT_INTEGER = re.compile(r"\b(q(?:u?int(?:8|16|32|64)|uint|ulonglong|longlong))\b")
SPELLED_INTEGER = re.compile(r"\bunsigned\s+(?:char|short|int|long)\b")
# A constant's name in its declaration: after constexpr/const and a type.
# A declaration that starts with constexpr (or const, for the k prefix) and
# the name it declares.
CONSTANT = re.compile(
    r"^\s*(?:(?:static|inline|extern)\s+)*(constexpr|const)\s+(?:(?:static|inline|const|constexpr)\s+)*"
    r"[\w:<>,\s*&]*?[\s*&]([A-Za-z_]\w*)\s*(?:=|\{|\[|;)"
)
TEST_NAME = re.compile(r"^\s*(?:TEST|TEST_F|TEST_P)\(\s*\w+\s*,\s*(\w+)\s*\)")
ACCESS = re.compile(r"^\s*(public|private|protected)\s*:")
CLASS_HEAD = re.compile(r"^\s*(?:template\s*<[^>]*>\s*)?(class|struct)\s+(?:\[\[\w+\]\]\s+)?\w+[^;]*$")
NOT_DATA = re.compile(r"^\s*(?:using|friend|static|enum|typedef|class|struct|template|return|public|private|protected|#)\b")


def strip_comments_and_strings(text):
    """The text with comments, string and character literals blanked out,
    line breaks kept so line numbers stay."""
    pattern = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)
    return pattern.sub(lambda m: re.sub(r"[^\n]", " ", m.group(0)) if m.group(0).startswith(("//", "/*")) else '""', text)


def without_template_arguments(text):
    previous = None
    while previous != text:
        previous = text
        text = re.sub(r"<[^<>;{}]*>", "", text)
    return text


def check_line_rules(relative, lines, breaches):
    for number, line in enumerate(lines, start=1):
        place = f"{relative}:{number}"
        for pattern, what in (
            (BARE_INTEGER, "spell it std::{0}"),
            (QT_INTEGER, "{0}: use the std:: fixed-width type"),
        ):
            for match in pattern.finditer(line):
                breaches.append(f"{place}: {what.format(match.group(1))}")
        previous = lines[number - 2] if number > 1 else ""
        if SPELLED_INTEGER.search(line) and "alias" not in previous + line:
            breaches.append(f"{place}: integer type spelled out; use the std:: fixed-width type")
        constant = CONSTANT.match(line)
        if constant and constant.group(2) != "operator":
            keyword, name = constant.groups()
            prefixed = re.fullmatch(r"k[A-Z]\w*", name)
            shouted = "_" in name and name.isupper()
            if prefixed or shouted or (keyword == "constexpr" and not name[0].isupper()):
                breaches.append(f"{place}: constant {name} is not in PascalCase")
        test = TEST_NAME.match(line)
        if test and (not test.group(1)[0].islower() or "_" in test.group(1)):
            breaches.append(f"{place}: test name {test.group(1)} is not lowerCamelCase")


def check_members(relative, lines, breaches):
    """Data members in the private or protected part of a class end in '_'."""
    depth = 0
    # Stack of (depth inside the class body, keyword, current access).
    classes = []
    pending = None
    for number, line in enumerate(lines, start=1):
        head = CLASS_HEAD.match(line)
        if head and "(" not in line:
            pending = head.group(1)
        access = ACCESS.match(line)
        if access and classes and classes[-1][0] == depth:
            classes[-1][2] = access.group(1)
        elif classes and classes[-1][0] == depth and classes[-1][2] != "public":
            declaration = without_template_arguments(line).strip()
            if (
                declaration.endswith(";")
                and not NOT_DATA.match(declaration)
                and not re.search(r"[()]", re.sub(r"\{.*\}|=.*", "", declaration))
                and not declaration.endswith(");")
                and "operator" not in declaration
            ):
                match = re.search(r"([A-Za-z_]\w*)\s*(?:\[[^\]]*\])?\s*(?:\{.*\}|=.*)?;$", declaration)
                if match and not match.group(1).endswith("_") and len(declaration.split()) > 1:
                    breaches.append(f"{relative}:{number}: private data member {match.group(1)} has no trailing '_'")
        for character in line:
            if character == "{":
                depth += 1
                if pending:
                    classes.append([depth, pending, "private" if pending == "class" else "public"])
                    pending = None
            elif character == "}":
                if classes and classes[-1][0] == depth:
                    classes.pop()
                depth -= 1
        if line.rstrip().endswith(";"):
            pending = None


def check_naming(root, files, breaches):
    for path in files:
        relative = path.relative_to(root)
        text = strip_comments_and_strings(path.read_text(encoding="utf-8", errors="replace"))
        lines = text.splitlines()
        check_line_rules(relative, lines, breaches)
        check_members(relative, lines, breaches)
