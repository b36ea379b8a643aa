"""Writes the type stubs of a fully annotated module: its public classes,
aliases and function signatures without bodies, docstrings or private names,
so that the stubs never disagree with the module they describe.

usage: stubs.py MODULE.py STUBS.pyi
"""
import ast
import sys


def public(name):
    return not name.startswith("_")


def stub_body(node):
    if isinstance(node, ast.FunctionDef):
        args = node.args
        args.defaults = [ast.Constant(...) for _ in args.defaults]
        args.kw_defaults = [None if d is None else ast.Constant(...) for d in args.kw_defaults]
        node.body = [ast.Expr(ast.Constant(...))]
        return node
    if isinstance(node, ast.ClassDef):
        node.body = [n for n in node.body if isinstance(n, (ast.Assign, ast.AnnAssign))] or [ast.Expr(ast.Constant(...))]
        return node
    return node


def stubs(source):
    out = []
    for node in ast.parse(source).body:
        if isinstance(node, ast.ImportFrom) and node.level == 0 and node.module != "__future__":
            out.append(node)
        elif isinstance(node, (ast.FunctionDef, ast.ClassDef)) and public(node.name):
            out.append(stub_body(node))
        elif isinstance(node, ast.Assign) and all(isinstance(t, ast.Name) and public(t.id) for t in node.targets):
            out.append(node)
    heading = "# Type stubs of zrftpsn, written from __init__.py by stubs.py.\n"
    return heading + ast.unparse(ast.Module(body=out, type_ignores=[])) + "\n"


if __name__ == "__main__":
    with open(sys.argv[1]) as f:
        text = stubs(f.read())
    with open(sys.argv[2], "w") as f:
        f.write(text)
