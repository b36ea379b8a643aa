"""Writes the type stubs of a fully annotated module: its public classes,
aliases, constants and function signatures with their docstrings and
without bodies or private names, so that the stubs never disagree with the
module they describe.

An enum member written as NAME = value, "description" (a SysId) is stubbed
as NAME = value with the description as its docstring.

usage: stubs.py MODULE.py STUBS.pyi
"""
import ast
import sys


def public(name):
    return not name.startswith("_")


def dunder(name):
    return name.startswith("__") and name.endswith("__")


def docstring(node):
    """The node's docstring as a statement, in a list; [] for none."""
    first = node.body[0] if node.body else None
    if isinstance(first, ast.Expr) and isinstance(first.value, ast.Constant) and isinstance(first.value.value, str):
        return [first]
    return []


def is_overload(node):
    return any(isinstance(d, ast.Name) and d.id == "overload" for d in node.decorator_list)


def stub_function(node):
    args = node.args
    args.defaults = [ast.Constant(...) for _ in args.defaults]
    args.kw_defaults = [None if d is None else ast.Constant(...) for d in args.kw_defaults]
    node.body = docstring(node) or [ast.Expr(ast.Constant(...))]
    return node


def described_member(node):
    """(name, value, description) of a member NAME = value, "text"; else None."""
    if isinstance(node, ast.Assign) and isinstance(node.value, ast.Tuple) and len(node.value.elts) == 2:
        value, text = node.value.elts
        if isinstance(text, ast.Constant) and isinstance(text.value, str):
            return node.targets[0], value, text
    return None


def stub_class_body(node):
    body = docstring(node)
    overloaded = set()
    for n in node.body[len(body):]:
        member = described_member(n)
        if member:
            target, value, text = member
            body += [ast.Assign(targets=[target], value=value, lineno=0), ast.Expr(text)]
        elif isinstance(n, ast.AnnAssign):
            body.append(n)  # a field, private ones too: a dataclass's __init__ takes them
        elif isinstance(n, ast.Assign):
            body.append(n)
        elif isinstance(n, ast.FunctionDef) and (public(n.name) or dunder(n.name)) and n.name != "__new__":
            # A stub holds an overloaded function's overloads, not its body.
            if is_overload(n):
                overloaded.add(n.name)
            elif n.name in overloaded:
                continue
            body.append(stub_function(n))
    return body or [ast.Expr(ast.Constant(...))]


def stubs(source):
    module = ast.parse(source)
    out = docstring(module)
    for node in module.body[len(out):]:
        if isinstance(node, ast.ImportFrom) and node.level == 0 and node.module != "__future__":
            out.append(node)
        elif isinstance(node, ast.FunctionDef) and public(node.name):
            out.append(stub_function(node))
        elif isinstance(node, ast.ClassDef) and public(node.name):
            node.body = stub_class_body(node)
            out.append(node)
        elif isinstance(node, ast.Assign) and all(isinstance(t, ast.Name) and public(t.id) for t in node.targets):
            out.append(node)
        elif isinstance(node, ast.AnnAssign) and isinstance(node.target, ast.Name) and \
                (public(node.target.id) or dunder(node.target.id)):
            out.append(ast.AnnAssign(target=node.target, annotation=node.annotation, simple=1))
    heading = "# Type stubs of zrftpsn, written from __init__.py by stubs.py.\n"
    return heading + ast.unparse(ast.Module(body=out, type_ignores=[])) + "\n"


if __name__ == "__main__":
    with open(sys.argv[1]) as f:
        text = stubs(f.read())
    with open(sys.argv[2], "w") as f:
        f.write(text)
