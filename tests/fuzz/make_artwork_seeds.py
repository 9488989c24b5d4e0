#!/usr/bin/env python3
"""Writes the seeds of fuzz_artwork into tests/fuzz/corpus/artwork: small PNG and JPEG files
made by ImageMagick's convert (gradients, alpha, 16-bit, palette, grey, interlaced,
progressive, CMYK, an EXIF turn) and SVG files written here (paths, text, gradients,
transforms, use and defs, nested svg, a huge viewBox, no size, what the reader refuses). Each
seed starts with the fuzz target's four bytes: the file's name, the wrap and template, the
bleed and the resolution. Run it again only to add seeds: the fuzzer's own inputs stay."""
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "corpus", "artwork")
PNG, JPG, SVG, PLAIN = 0, 1, 2, 3


def head(name, template, conformal=False, bleed=26, dpi=10):
    # dpi byte 10 is 95 dpi, bleed byte 26 is 2 mm: seeds stay quick to run.
    return bytes([name, template * 2 + int(conformal), bleed, dpi])


def image(arguments, suffix, kind=""):
    """The file convert writes; `kind` such as PNG32 or PNG8 forces the PNG's colour type."""
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "seed." + suffix)
        subprocess.run(["convert", *arguments, (kind + ":" if kind else "") + path], check=True)
        with open(path, "rb") as f:
            return f.read()


def svg(body, view_box="0 0 100 50", size='width="100" height="50"'):
    return ('<svg xmlns="http://www.w3.org/2000/svg" '
            'xmlns:xlink="http://www.w3.org/1999/xlink" viewBox="%s" %s>%s</svg>\n'
            % (view_box, size, body)).encode()


GRADIENT = ["-size", "12x8", "gradient:red-blue"]
ALPHA = ["-size", "12x8", "gradient:#ff000000-#0000ffff"]

SEEDS = {
    "png-rgb-gradient": head(PNG, 0) + image(GRADIENT + ["-strip"], "png", "PNG24"),
    "png-rgba-alpha": head(PNG, 1, True) + image(ALPHA + ["-strip"], "png", "PNG32"),
    "png-16bit": head(PNG, 4) + image(GRADIENT + ["-strip", "-depth", "16"], "png"),
    "png-16bit-alpha": head(PNG, 2) + image(ALPHA + ["-strip"], "png", "PNG64"),
    "png-palette": head(PNG, 0, True) + image(GRADIENT + ["-strip", "-colors", "7"], "png",
                                                          "PNG8"),
    "png-grey": head(PLAIN, 3) + image(["-size", "9x9", "gradient:white-black", "-strip",
                                        "-colorspace", "Gray"], "png"),
    "png-1bit": head(PNG, 5) + image(["-size", "16x4", "pattern:checkerboard", "-strip",
                                      "-monochrome"], "png"),
    "png-interlaced": head(PNG, 4, False, 200, 60) + image(
        ALPHA + ["-strip", "-interlace", "PNG"], "png", "PNG32"),
    "png-huge-template": head(PNG, 6, False, 255, 255) + image(
        GRADIENT + ["-strip"], "png", "PNG24"),
    "jpeg-gradient": head(JPG, 0) + image(GRADIENT + ["-strip", "-quality", "40"], "jpg"),
    "jpeg-progressive": head(JPG, 1) + image(GRADIENT + ["-strip", "-interlace", "JPEG"], "jpg"),
    "jpeg-grey": head(PLAIN, 4, True) + image(["-size", "8x8", "gradient:white-black", "-strip",
                                               "-colorspace", "Gray"], "jpg"),
    "jpeg-cmyk": head(JPG, 2) + image(GRADIENT + ["-strip", "-colorspace", "CMYK"], "jpg"),
    "jpeg-turned": head(JPG, 3) + image(GRADIENT + ["-orient", "right-top"], "jpg"),
    "svg-paths": head(SVG, 0) + svg(
        '<path d="M10 10 L90 10 Q95 25 90 40 C60 60 40 20 10 40 Z" fill="#c03"/>'
        '<path d="M20 20 h20 v10 h-20 z M25 22 h5 v5 h-5 z" fill-rule="evenodd" fill="navy"/>'
        '<polyline points="0,0 50,50 100,0" fill="none" stroke="green" stroke-width="2" '
        'stroke-dasharray="4 2" stroke-linecap="round"/>'),
    "svg-shapes": head(SVG, 1, True) + svg(
        '<circle cx="50" cy="25" r="20" fill="orange" opacity="0.5"/>'
        '<ellipse cx="20" cy="25" rx="15" ry="5" fill="teal" fill-opacity="0.3"/>'
        '<rect x="60" y="5" width="30" height="20" rx="5" fill="none" stroke="black" '
        'vector-effect="non-scaling-stroke"/><line x1="0" y1="50" x2="100" y2="0" '
        'stroke="red"/>'),
    "svg-text": head(SVG, 4) + svg(
        '<text x="5" y="30" font-size="20" font-family="sans-serif" fill="purple">Club '
        '\u00e9t\u00e9</text><text x="5" y="45" font-size="8" stroke="black" '
        'transform="rotate(-10)">tilted</text>'),
    "svg-gradients": head(SVG, 2) + svg(
        '<defs><linearGradient id="l"><stop offset="0" stop-color="red"/><stop offset="0.5" '
        'stop-color="yellow" stop-opacity="0.5"/><stop offset="1" stop-color="blue"/>'
        '</linearGradient><radialGradient id="r" cx="0.5" cy="0.5" r="0.5"><stop offset="0" '
        'stop-color="white"/><stop offset="1" stop-color="black"/></radialGradient></defs>'
        '<rect width="100" height="25" fill="url(#l)"/><rect y="25" width="100" height="25" '
        'fill="url(#r)" stroke="url(#l)"/>'),
    "svg-transforms": head(SVG, 5) + svg(
        '<g transform="translate(50 25) rotate(30) scale(2 0.5) skewX(20)"><rect x="-10" '
        'y="-10" width="20" height="20" fill="blue"/></g><g transform="matrix(1 0.2 0 1 0 0)">'
        '<circle cx="20" cy="20" r="5" fill="red"/></g>'),
    "svg-use-defs": head(SVG, 0, True) + svg(
        '<defs><path id="p" d="M0 0 L10 0 L5 8 Z" fill="green"/><g id="two"><use '
        'xlink:href="#p"/><use xlink:href="#p" x="12"/></g></defs><use xlink:href="#two" '
        'x="10" y="10"/><use href="#two" x="50" y="30" transform="scale(1.5)"/>'),
    "svg-nested": head(SVG, 3) + svg(
        '<svg x="10" y="10" width="40" height="20" viewBox="0 0 4 2"><rect width="4" '
        'height="2" fill="maroon"/><svg width="2" height="1" viewBox="0 0 1 1" '
        'preserveAspectRatio="none"><circle cx="0.5" cy="0.5" r="0.5" fill="gold"/></svg>'
        '</svg>'),
    "svg-huge-viewbox": head(SVG, 4) + svg(
        '<rect width="1e11" height="5e10" fill="blue"/><circle cx="5e10" cy="2.5e10" r="1e10" '
        'fill="white"/>', "0 0 1e11 5e10", 'width="100mm" height="50mm"'),
    "svg-tiny-viewbox": head(SVG, 1) + svg(
        '<rect width="1e-9" height="5e-10" fill="blue"/>', "0 0 1e-9 5e-10", ""),
    "svg-zero-size": head(SVG, 0) + svg('<rect width="1" height="1"/>', "0 0 0 0",
                                        'width="0" height="0"'),
    "svg-no-viewbox": head(PLAIN, 2) + ('<?xml version="1.0"?>\n<svg xmlns="http://www.w3.org/'
                                        '2000/svg" width="30" height="20"><rect width="30" '
                                        'height="20" fill="#123"/></svg>\n').encode(),
    "svg-pattern": head(SVG, 0) + svg(
        '<defs><pattern id="d" width="4" height="4" patternUnits="userSpaceOnUse"><circle '
        'cx="2" cy="2" r="1"/></pattern></defs><rect width="100" height="50" fill="url(#d)"/>'),
    "svg-image": head(SVG, 0) + svg(
        '<image width="10" height="10" xlink:href="data:image/png;base64,iVBORw0KGgoAAAANSU'
        'hEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg=="/>'),
    "svg-far-coordinates": head(SVG, 0) + svg(
        '<rect x="1e300" width="1e300" height="10" fill="red"/>'),
}


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, data in SEEDS.items():
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(data)
    print("%d seeds in %s" % (len(SEEDS), OUT), file=sys.stderr)


if __name__ == "__main__":
    main()
