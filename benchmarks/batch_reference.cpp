// The reference for `compute --batch` (benchmarks/batch.sh): a plain C++ program doing the
// same work per line with nothing of clubdeco's: read a JSON object of the three entries,
// unroll the cone, and write one JSON line of the fields, the five results and the screen
// outline's six drawing steps.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <nlohmann/json.hpp>
#include <numbers>
#include <string>

namespace {

// to_chars gives the shortest digits that read back as the same double, at most 24 characters, so
// 32 bytes hold every value. It writes no terminating zero, hence the append by range.
void number(std::string& out, double value) {
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    out.append(buffer, end);
}

// Ends with a comma, which main overwrites with the closing brace after the last field.
void field(std::string& out, const char* name, double value) {
    out += '"';
    out += name;
    out += "\":";
    number(out, value);
    out += ',';
}

// Fifteen significant digits, quoted so that JSON carries them as text: 11.0662460567823.
void result(std::string& out, const char* name, long double value) {
    char buffer[40];
    const int n = std::snprintf(buffer, sizeof buffer, "%.15Lg", value);
    out += '"';
    out += name;
    out += "\":\"";
    out.append(buffer, static_cast<std::size_t>(n));
    out += "\",";
}

// args must hold at least one number, since the last number's comma is what becomes the closing
// bracket.
void step(std::string& out, const char* op, std::initializer_list<long> args) {
    out += "{\"op\":\"";
    out += op;
    out += "\",\"args\":[";
    for (long a : args) {
        out += std::to_string(a);
        out += ',';
    }
    out.back() = ']';
    out += "},";
}

// rint follows the current rounding mode, by default halves to even: 2.5 gives 2 and 3.5 gives 4.
long pixel(long double v) {
    return static_cast<long>(std::rint(static_cast<double>(v)));
}

} // namespace

int main() {
    std::ios::sync_with_stdio(false);
    // Untied, std::cin no longer flushes std::cout before each read, which would undo the
    // buffering in out.
    std::cin.tie(nullptr);
    std::string line, out;
    while (std::getline(std::cin, line)) {
        // With exceptions off, malformed text yields a discarded value, which is no object and so
        // takes the same refusal as an array or a number.
        const nlohmann::json entry = nlohmann::json::parse(line, nullptr, false);
        if (!entry.is_object()) {
            out += "{\"ok\":false,\"error\":\"not a JSON object\"}\n";
            continue;
        }
        // Entries are JSON strings, and a missing key counts as "0".
        const long double d1 = std::stold(entry.value("diameter1", std::string("0")));
        const long double d2 = std::stold(entry.value("diameter2", std::string("0")));
        const long double dist = std::stold(entry.value("distance", std::string("0")));
        const long double r1 = d1 / 2, r2 = d2 / 2;
        // Similar triangles, with circle 2 the wider: 4.385, 5.97 and 4 give 4 × 2.1925 / 0.7925 =
        // 11.0662, and bigR 15.0662.
        const long double upDist = dist * r1 / (r2 - r1), bigR = upDist + dist;
        // The outer arc is as long as circle 2, 2π·r2, so half the sector's angle is π·r2 / bigR,
        // here 0.6224.
        const long double alpha = std::numbers::pi_v<long double> * r2 / bigR;
        const long double s = std::sin(alpha), c = std::cos(alpha);
        const long double sideA = upDist * s, sideB = bigR * s;
        // dist is the slant, the hypotenuse over the height and the difference of the radii.
        const long double height = std::sqrt(dist * dist - (r2 - r1) * (r2 - r1));
        const long double w = bigR - upDist * c;
        out += "{\"ok\":true,\"fields\":{";
        field(out, "Dist", dist);
        field(out, "UpDist", upDist);
        field(out, "R1", r1);
        field(out, "R2", r2);
        field(out, "BigR", bigR);
        field(out, "RDiff", r2 - r1);
        field(out, "SideA", sideA);
        field(out, "SideB", sideB);
        field(out, "SideDiff", sideB - sideA);
        field(out, "Height", height);
        field(out, "Alpha", alpha);
        field(out, "EdgeRise", dist * c);
        field(out, "InnerRise", upDist * c);
        field(out, "W", w);
        field(out, "Shift", 0);
        field(out, "PixPerMmX", 0);
        field(out, "PixPerMmY", 0);
        out.back() = '}';
        out += ",\"results\":{";
        result(out, "UpDist", upDist);
        result(out, "BigR", bigR);
        result(out, "SideA", sideA);
        result(out, "SideB", sideB);
        result(out, "W", w);
        out.back() = '}';
        out += ",\"screen\":[";
        // 15 pixels a centimetre, the apex at the middle of the outer arc's box.
        const long double big = bigR * 15, small = upDist * 15;
        // The apex lies at (big, big), so the outer box starts at 0. For the entries above big is
        // 225.99 and small 165.99: o is 226, i0 60 and i1 392.
        const long o = pixel(big), i0 = pixel(big - small), i1 = pixel(big + small);
        const long ox0 = pixel(big - big * s), ox1 = pixel(big + big * s),
                   oy = pixel(big + big * c);
        const long ix0 = pixel(big - small * s), ix1 = pixel(big + small * s),
                   iy = pixel(big + small * c);
        step(out, "Arc", {0, 0, 2 * o, 2 * o, ox0, oy, ox1, oy});
        step(out, "Arc", {i0, i0, i1, i1, ix0, iy, ix1, iy});
        step(out, "MoveTo", {ox0, oy});
        step(out, "LineTo", {ix0, iy});
        step(out, "MoveTo", {ox1, oy});
        step(out, "LineTo", {ix1, iy});
        out.back() = ']';
        out += "}\n";
        // Output leaves in blocks of just over 64 KiB; the write after the loop sends the
        // remainder.
        if (out.size() > 1 << 16) {
            std::cout << out;
            out.clear();
        }
    }
    std::cout << out;
    return 0;
}
