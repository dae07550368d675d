# The table scripts' common step: the lines between two markers of a README replaced.


def replace_table(readme, begin, end, lines):
    text = readme.read_text()
    start, stop = text.index(begin), text.index(end) + len(end)
    readme.write_text(text[:start] + "\n".join(lines) + text[stop:])
