#!/usr/bin/env bash
# Opens the guide's page in headless Chromium: a screenshot of its start,
# and the page as the browser built it, in which every link inside the
# page must lead to a heading (a link the browser cannot follow leads
# nowhere, silently).
#
#   tools/guide-screenshot.sh PAGE.html SHOT.png
# Exit 0 when the screenshot is there and every internal link finds its
# heading; 77 when there is no Chromium.
set -u
page=${1:?usage: guide-screenshot.sh PAGE.html SHOT.png}
shot=${2:?usage: guide-screenshot.sh PAGE.html SHOT.png}
browser=$(command -v chromium || command -v chromium-browser || true)
[[ -n $browser ]] || { echo "guide-screenshot: no chromium, left out"; exit 77; }
profile=$(mktemp -d)
trap 'rm -rf "$profile"' EXIT
# Root has no sandbox to give the browser; the page has no script.
flags=(--headless --no-sandbox --disable-gpu --user-data-dir="$profile" --hide-scrollbars)
url="file://$(realpath "$page")"
"$browser" "${flags[@]}" --window-size=1000,1300 --screenshot="$shot" "$url" >/dev/null 2>&1
[[ -s $shot ]] || { echo "guide-screenshot: no screenshot of $page"; exit 1; }
# The page the browser parsed: ids of its headings and the fragment of
# every link, compared as the browser compares them (percent-decoded).
"$browser" "${flags[@]}" --dump-dom "$url" 2>/dev/null | python3 -c '
import html.parser, sys, urllib.parse
class Page(html.parser.HTMLParser):
    ids, links, headings = set(), [], 0
    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if tag in ("h1", "h2", "h3", "h4") and "id" in attrs:
            self.ids.add(attrs["id"])
        if tag == "a" and attrs.get("href", "").startswith("#"):
            self.links.append(urllib.parse.unquote(attrs["href"][1:]))
page = Page()
page.feed(sys.stdin.read())
broken = [l for l in page.links if l not in page.ids]
if not page.links or broken:
    print("guide-screenshot: links without their heading:", broken or "no links at all")
    sys.exit(1)
print(f"guide-screenshot: {len(page.links)} links, each to its heading")
'
