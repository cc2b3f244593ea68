"""Makes the teacher's guide a page for the browser: the Markdown through
cmark-gfm (Debian's package of the CommonMark converter with the tables
the guide uses), each heading given the
anchor that the guide's table of contents links to (as the code hosts
make them: lower case, punctuation dropped, blanks as hyphens), and the
whole wrapped in a page with its styles inside.

    guide-html.py CMARK_GFM GUIDE.md OUT.html
"""
import html
import os
import re
import subprocess
import sys

STYLE = """
body { font-family: "DejaVu Sans", Verdana, sans-serif; font-size: 1.1rem; line-height: 1.45;
       max-width: 50rem; margin: 1.5rem auto; padding: 0 1rem; color: #111; background: #fff; }
h1 { font-size: 1.8rem; border-bottom: 3px solid #1f4e8c; }
h2 { font-size: 1.4rem; margin-top: 2.2rem; border-bottom: 1px solid #ccc; }
pre { background: #eee; padding: 0.6rem 0.8rem; overflow-x: auto; font-size: 0.9rem; }
code { font-family: "DejaVu Sans Mono", monospace; }
table { border-collapse: collapse; margin: 0.5rem 0 1rem; }
th, td { border: 1px solid #888; padding: 0.25rem 0.6rem; text-align: left; vertical-align: top; }
th { background: #dde6f3; }
@media print { body { font-size: 10pt; max-width: none; margin: 0; } pre { white-space: pre-wrap; } }
"""


def slug(text):
    text = text.strip().lower()
    text = re.sub(r"[^\w\- ]", "", text)
    return text.replace(" ", "-")


def main():
    cmark, source, target = sys.argv[1:4]
    with open(source, encoding="utf-8") as f:
        markdown = f.read()
    body = subprocess.run([cmark, "--extension", "table", "--to", "html"], input=markdown, capture_output=True, text=True, check=True).stdout

    def anchored(match):
        level, inner = match.group(1), match.group(2)
        plain = html.unescape(re.sub(r"<[^>]+>", "", inner))
        return f'<h{level} id="{html.escape(slug(plain), quote=True)}">{inner}</h{level}>'

    body = re.sub(r"<h([1-6])>(.*?)</h\1>", anchored, body, flags=re.S)
    title = re.search(r"^# (.+)$", markdown, re.M)
    page = ('<!DOCTYPE html>\n<html lang="de">\n<head>\n<meta charset="utf-8">\n'
            '<meta name="viewport" content="width=device-width, initial-scale=1">\n'
            f"<title>{html.escape(title.group(1) if title else 'TIMBO')}</title>\n<style>{STYLE}</style>\n"
            f"</head>\n<body>\n{body}</body>\n</html>\n")
    with open(target + ".tmp", "w", encoding="utf-8") as f:
        f.write(page)
    os.replace(target + ".tmp", target)


if __name__ == "__main__":
    main()
