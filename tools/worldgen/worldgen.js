#!/usr/bin/env node
// Builds the world outline table (src/map/world_outline_data.cpp) from
// Natural Earth's 1:110m land polygons as packaged in the npm "world-atlas".
//
//   node worldgen.js OUTPUT.cpp [--preview map.png] [--tolerance PX]
//
// The table is drawn at 1.5 pixels per degree around screen pixel (320, 240).
// Record format (pairs of 16-bit words after one unused word):
//   code -135..135        draw to (320 + x, 240 - code)
//   code > 135            move to (320 + x, 240 - (code - 1500))
//   code -2850..-136      fill seed at (320 + x, 240 - (code + 1500))
//   code < -2850          move to (320 + x, 240 - (code + 3000)), later lines ice
//   9999 9999             end marker
'use strict';

const fs = require('fs');
const zlib = require('zlib');
const topojson = require('topojson-client');
const topology = require('world-atlas/land-110m.json');

// ---------------------------------------------------------------- options
const args = process.argv.slice(2);
let out_path = null, preview_path = null, tolerance = 1.3;
for (let i = 0; i < args.length; i++) {
    if (args[i] === '--preview') preview_path = args[++i];
    else if (args[i] === '--tolerance') tolerance = parseFloat(args[++i]);
    else out_path = args[i];
}
if (!out_path) {
    console.error('usage: node worldgen.js OUTPUT.cpp [--preview map.png] [--tolerance PX]');
    process.exit(2);
}

const MAX_SEEDS = 80;
const SHELF_LATITUDE = -78;     // Ross and Weddell ice-shelf fronts
const DOT_MIN_AREA = 0.6;       // px^2: smaller islands are left out
const FILL_MIN_AREA = 6;        // px^2: smaller islands are drawn as outline only
const POCKET_MIN = 2;           // pixels: smaller unfilled pockets are left alone

// ---------------------------------------------------------------- geometry
// Degrees to a whole pixel offset, 3 pixels per 2 degrees, with the
// thresholds the program uses for city positions.
function degrees_to_pixels(v) {
    if (v > -1 && v < 1) return v < -0.33 ? -1 : v > 0.33 ? 1 : 0;
    const a = Math.abs(v);
    let n = Math.trunc(a), f = a - n, extra;
    if (n % 2 === 1) {
        f += 1; n -= 1;
        extra = (f > 0.33) + (f > 0.99) + (f > 1.66);
    } else {
        extra = (f > 0.33) ? 1 : 0;
    }
    const r = (3 * n) / 2 + extra;
    return v < 0 ? -r : r;
}

function ring_area(r) {   // signed, shoelace
    let a = 0;
    for (let i = 0; i < r.length; i++) {
        const p = r[i], q = r[(i + 1) % r.length];
        a += p[0] * q[1] - q[0] * p[1];
    }
    return a / 2;
}

function unwrap(ring) {
    const out = [ring[0].slice()];
    for (let i = 1; i < ring.length; i++) {
        let lon = ring[i][0];
        const prev = out[i - 1][0];
        while (lon - prev > 180) lon -= 360;
        while (lon - prev < -180) lon += 360;
        out.push([lon, ring[i][1]]);
    }
    return out;
}

// Sutherland-Hodgman against one vertical half-plane.
function clip_x(ring, limit, keep_below) {
    const inside = p => keep_below ? p[0] <= limit : p[0] >= limit;
    const out = [];
    for (let i = 0; i < ring.length; i++) {
        const p = ring[i], q = ring[(i + 1) % ring.length];
        const pin = inside(p), qin = inside(q);
        if (pin) out.push(p);
        if (pin !== qin) {
            const t = (limit - p[0]) / (q[0] - p[0]);
            out.push([limit, p[1] + t * (q[1] - p[1])]);
        }
    }
    return out;
}

// A closed ring (no repeated last point) cut into pieces inside -180..180.
function split_at_dateline(ring) {
    const r = unwrap(ring);
    let lo = Infinity, hi = -Infinity;
    for (const p of r) { lo = Math.min(lo, p[0]); hi = Math.max(hi, p[0]); }
    const pieces = [];
    for (const shift of [-720, -360, 0, 360, 720]) {
        if (hi + shift <= -180 || lo + shift >= 180) continue;
        let s = r.map(p => [p[0] + shift, p[1]]);
        s = clip_x(s, 180, true);
        if (s.length) s = clip_x(s, -180, false);
        if (s.length >= 3) pieces.push(s);
    }
    return pieces;
}

// Douglas-Peucker on an open polyline of float pixel points.
function simplify_open(pts, tol) {
    const keep = new Array(pts.length).fill(false);
    keep[0] = keep[pts.length - 1] = true;
    const stack = [[0, pts.length - 1]];
    while (stack.length) {
        const [a, b] = stack.pop();
        let best = -1, dmax = tol;
        const ax = pts[a][0], ay = pts[a][1], bx = pts[b][0], by = pts[b][1];
        const len = Math.hypot(bx - ax, by - ay);
        for (let i = a + 1; i < b; i++) {
            const d = len === 0 ? Math.hypot(pts[i][0] - ax, pts[i][1] - ay)
                : Math.abs((bx - ax) * (ay - pts[i][1]) - (ax - pts[i][0]) * (by - ay)) / len;
            if (d > dmax) { dmax = d; best = i; }
        }
        if (best >= 0) { keep[best] = true; stack.push([a, best], [best, b]); }
    }
    return pts.filter((_, i) => keep[i]);
}

// Closed ring: split at the point farthest from the first one.
function simplify_ring(pts, tol) {
    let far = 0, dmax = -1;
    for (let i = 1; i < pts.length; i++) {
        const d = Math.hypot(pts[i][0] - pts[0][0], pts[i][1] - pts[0][1]);
        if (d > dmax) { dmax = d; far = i; }
    }
    const a = simplify_open(pts.slice(0, far + 1), tol);
    const b = simplify_open(pts.slice(far).concat([pts[0]]), tol);
    return a.concat(b.slice(1, -1));
}

// Float pixel offsets (x east, y north) to whole offsets, dropping repeats.
function quantise(pts, closed) {
    const out = [];
    for (const p of pts) {
        const q = [degrees_to_pixels(p[0] / 1.5), degrees_to_pixels(p[1] / 1.5)];
        const last = out[out.length - 1];
        if (!last || last[0] !== q[0] || last[1] !== q[1]) out.push(q);
    }
    if (closed) {
        while (out.length > 1 && out[0][0] === out[out.length - 1][0] &&
               out[0][1] === out[out.length - 1][1]) out.pop();
    }
    return out;
}

// ---------------------------------------------------------------- rings
const land = topojson.feature(topology, topology.objects.land);
const polygons = [];
for (const f of land.features) {
    const g = f.geometry;
    for (const p of g.type === 'Polygon' ? [g.coordinates] : g.coordinates) polygons.push(p);
}

function centroid(r) {
    let x = 0, y = 0;
    for (const p of r) { x += p[0]; y += p[1]; }
    return [x / r.length, y / r.length];
}

let antarctic = null;
const pieces = [];   // {pts (lon, lat), hole}
for (const poly of polygons) {
    for (let k = 0; k < poly.length; k++) {
        const ring = poly[k].slice(0, -1);
        const u = unwrap(ring);
        const span = u[u.length - 1][0] - u[0][0];
        if (k === 0 && Math.abs(span) > 300 && centroid(ring)[1] < -60) {
            antarctic = u;   // runs once round the pole, west to east
            continue;
        }
        const c = centroid(ring);
        if (k === 0 && c[1] < -60) continue;   // islands under the southern ice
        for (const piece of split_at_dateline(ring)) pieces.push({ pts: piece, hole: k > 0 });
    }
}
if (!antarctic) throw new Error('no Antarctic ring in the data');

function region_of(c) {
    const [lon, lat] = c;
    if (lon > -75 && lon < -10 && lat > 59) return 'Greenland';
    if (lon < -25) return lat > 7 ? 'North America' : 'South America';
    if (lon > 110 && lat < -9) return 'Oceania';
    if (lon > 95 && lat < 25) return 'East Indies';
    return 'Eurasia and Africa';
}
const REGION_ORDER = ['North America', 'South America', 'Eurasia and Africa', 'East Indies',
                      'Oceania', 'Greenland'];

// Projected, simplified and quantised rings, in pixel offsets (x east, y north).
let rings = [];
for (const pc of pieces) {
    const fpx = pc.pts.map(p => [1.5 * p[0], 1.5 * p[1]]);
    const area = Math.abs(ring_area(fpx));
    if (area < DOT_MIN_AREA) continue;
    const simple = simplify_ring(fpx, tolerance);
    let q = quantise(simple, true);
    const c = centroid(pc.pts);
    rings.push({ pts: q, area, hole: pc.hole, region: region_of(c), centre: c, seeds: [] });
}
rings.sort((a, b) => {
    const ra = REGION_ORDER.indexOf(a.region), rb = REGION_ORDER.indexOf(b.region);
    if (ra !== rb) return ra - rb;
    if (a.hole !== b.hole) return a.hole ? 1 : -1;
    return b.area - a.area;
});
const greenland = rings.filter(r => r.region === 'Greenland').sort((a, b) => b.area - a.area)[0];
// Greenland is the ice-coloured outline after the colour switch; other
// pieces counted as Greenland by position (none at this scale) stay land.
for (const r of rings) if (r.region === 'Greenland' && r !== greenland) r.region = 'North America';
rings = rings.filter(r => r !== greenland);

// The Antarctic coast: an open line from the Dateline in the west to the
// Dateline in the east, with the ice shelves cut off at their fronts.
const coast = antarctic.map(p => [1.5 * p[0], 1.5 * Math.max(p[1], SHELF_LATITUDE)]);
coast[0][0] = -270; coast[coast.length - 1][0] = 270;
const coast_px = quantise(simplify_open(coast, tolerance), false);

// ---------------------------------------------------------------- raster
const W = 640, H = 480;
const sx = x => 320 + x, sy = y => 240 - y;

function make_screen() { return new Uint8Array(W * H); }

function line(scr, x0, y0, x1, y1, c) {
    const dx = Math.abs(x1 - x0), stx = x0 < x1 ? 1 : -1;
    const dy = -Math.abs(y1 - y0), sty = y0 < y1 ? 1 : -1;
    let err = dx + dy;
    for (;;) {
        if (x0 >= 0 && x0 < W && y0 >= 0 && y0 < H) scr[y0 * W + x0] = c;
        if (x0 === x1 && y0 === y1) break;
        const e2 = 2 * err;
        if (e2 >= dy) { err += dy; x0 += stx; }
        if (e2 <= dx) { err += dx; y0 += sty; }
    }
}

function polyline(scr, pts, c) {
    for (let i = 1; i < pts.length; i++)
        line(scr, pts[i - 1][0], pts[i - 1][1], pts[i][0], pts[i][1], c);
}

// 4-connected fill of everything that is not the boundary colour; returns
// the filled pixel indexes.
function flood(scr, x, y, c, boundary) {
    const filled = [];
    if (scr[y * W + x] === boundary) return filled;
    const seen = new Uint8Array(W * H);
    const stack = [y * W + x];
    seen[y * W + x] = 1;
    while (stack.length) {
        const i = stack.pop();
        filled.push(i);
        const px = i % W, py = (i - px) / W;
        for (const [nx, ny] of [[px - 1, py], [px + 1, py], [px, py - 1], [px, py + 1]]) {
            if (nx < 0 || ny < 0 || nx >= W || ny >= H) continue;
            const j = ny * W + nx;
            if (seen[j] || scr[j] === boundary) continue;
            seen[j] = 1;
            stack.push(j);
        }
    }
    for (const i of filled) scr[i] = c;
    return filled;
}

const screen_ring = r => r.pts.concat([r.pts[0]]).map(p => [sx(p[0]), sy(p[1])]);
const screen_line = pts => pts.map(p => [sx(p[0]), sy(p[1])]);

// Pixel centres inside a ring (even-odd), tested a hair off the lattice.
function mark_inside(mask, ring_pts, value) {
    const pts = ring_pts.map(p => [sx(p[0]), sy(p[1])]);
    let y0 = Infinity, y1 = -Infinity;
    for (const p of pts) { y0 = Math.min(y0, p[1]); y1 = Math.max(y1, p[1]); }
    for (let y = Math.max(0, y0); y <= Math.min(H - 1, y1); y++) {
        const ty = y + 0.0137;
        const xs = [];
        for (let i = 0; i < pts.length; i++) {
            const a = pts[i], b = pts[(i + 1) % pts.length];
            if ((a[1] <= ty) !== (b[1] <= ty)) xs.push(a[0] + (ty - a[1]) * (b[0] - a[0]) / (b[1] - a[1]));
        }
        xs.sort((a, b) => a - b);
        for (let k = 0; k + 1 < xs.length; k += 2) {
            for (let x = Math.ceil(xs[k] - 0.0071); x <= xs[k + 1] - 0.0071; x++)
                if (x >= 0 && x < W) mask[y * W + x] ^= value;
        }
    }
}

// The map's colours, as the renderer paints them.
const OCEAN = 4, LAND = 5, ICE = 6, GRID = 8, LINES = 9, FRAME = 12;
const NORTH_CAP = [[50, 105], [590, 105], [590, 127], [500, 125], [480, 120], [430, 115],
                   [340, 112], [300, 111], [200, 112], [120, 124], [124, 125], [100, 127],
                   [80, 128], [50, 127], [50, 105]];

function paint_background(scr) {
    for (let x = 49; x <= 591; x++) { scr[104 * W + x] = FRAME; scr[376 * W + x] = FRAME; }
    for (let y = 104; y <= 376; y++) { scr[y * W + 49] = FRAME; scr[y * W + 591] = FRAME; }
    for (let y = 105; y <= 375; y++) for (let x = 51; x <= 590; x++) scr[y * W + x] = OCEAN;
    for (let k = 0; k <= 18; k++) line(scr, 50, 105 + 15 * k, 590, 105 + 15 * k, GRID);
    for (let k = 0; k <= 36; k++) line(scr, 50 + 15 * k, 105, 50 + 15 * k, 375, k === 18 ? LINES : GRID);
    line(scr, 50, 240, 590, 240, LINES);
    for (const y of [205, 275, 141, 339])
        for (let x = 50; x <= 590; x++) if ((x - 50) % 4 === 2) scr[y * W + x] = LINES;
    polyline(scr, NORTH_CAP, ICE);
    flood(scr, 52, 107, ICE, ICE);
}

// Land: pixel centres inside any ring (holes cut out) or on an outline.
const inside = new Uint8Array(W * H);
for (const r of rings) mark_inside(inside, r.pts, 1);
mark_inside(inside, greenland.pts, 1);
const outline_px = make_screen();
for (const r of rings) polyline(outline_px, screen_ring(r), 1);
polyline(outline_px, screen_ring(greenland), 1);

// Sea: outside every ring and not next to an outline pixel.
function is_sea(i) {
    if (inside[i] || outline_px[i]) return false;
    const x = i % W, y = (i - x) / W;
    for (let dy = -1; dy <= 1; dy++) for (let dx = -1; dx <= 1; dx++) {
        const j = (y + dy) * W + (x + dx);
        if (outline_px[j]) return false;
    }
    return true;
}

// Chessboard distance of each inside pixel from the nearest non-inside or
// outline pixel, within one ring.
function depth_map(ring) {
    const own = new Uint8Array(W * H);
    mark_inside(own, ring.pts, 1);
    const d = new Int32Array(W * H);
    const queue = [];
    for (let i = 0; i < W * H; i++) {
        if (own[i] && !outline_px[i] && i % W > 0 && i % W < W - 1) d[i] = 1 << 20;
        else { d[i] = 0; }
    }
    for (let i = 0; i < W * H; i++) if (d[i] === 0) {
        const x = i % W, y = (i - x) / W;
        let edge = false;
        for (let dy = -1; dy <= 1 && !edge; dy++) for (let dx = -1; dx <= 1; dx++) {
            const j = (y + dy) * W + (x + dx);
            if (j >= 0 && j < W * H && d[j] !== 0) { edge = true; break; }
        }
        if (edge) queue.push(i);
    }
    let head = 0;
    while (head < queue.length) {
        const i = queue[head++];
        const x = i % W, y = (i - x) / W;
        for (let dy = -1; dy <= 1; dy++) for (let dx = -1; dx <= 1; dx++) {
            const j = (y + dy) * W + (x + dx);
            if (j < 0 || j >= W * H) continue;
            if (d[j] > d[i] + 1) { d[j] = d[i] + 1; queue.push(j); }
        }
    }
    return d;
}

function deepest(d, allowed) {
    let best = -1, bd = 0;
    for (let i = 0; i < W * H; i++)
        if (d[i] > bd && (!allowed || allowed[i])) { bd = d[i]; best = i; }
    return best < 0 ? null : { i: best, depth: bd };
}

// The whole map as the renderer draws it, with the seeds found so far.
function render(with_fills) {
    const scr = make_screen();
    paint_background(scr);
    for (const r of rings) polyline(scr, screen_ring(r), LAND);
    polyline(scr, screen_line(coast_px), ICE);
    polyline(scr, screen_ring(greenland), ICE);
    polyline(scr, [[53, 357], [50, 357], [50, 375], [590, 375], [590, 357]], ICE);
    const south = flood(scr, 51, 374, ICE, ICE);
    const leaks = [];
    if (south.some(i => i < 320 * W)) leaks.push('south cap');
    if (with_fills) {
        for (const r of rings) for (const s of r.seeds) {
            const f = flood(scr, sx(s[0]), sy(s[1]), LAND, LAND);
            if (f.some(is_sea)) leaks.push(r.region + ' seed ' + s);
        }
        for (const s of greenland.seeds) {
            const f = flood(scr, sx(s[0]), sy(s[1]), ICE, ICE);
            if (f.some(is_sea)) leaks.push('Greenland seed ' + s);
        }
    }
    return { scr, leaks };
}

// One seed per filled ring at its deepest pixel, checked one by one.
function try_seed(ring, i, colour) {
    const s = [(i % W) - 320, 240 - Math.floor(i / W)];
    const { scr } = render(false);
    const f = flood(scr, i % W, Math.floor(i / W), colour, colour);
    if (f.length === 0 || f.some(is_sea)) return false;
    ring.seeds.push(s);
    return true;
}

let seed_count = 0;
for (const r of rings) {
    if (r.hole || r.area < FILL_MIN_AREA || r.pts.length < 3) continue;
    const best = deepest(depth_map(r));
    if (best && seed_count < MAX_SEEDS - 1 && try_seed(r, best.i, LAND)) seed_count++;
}
{
    const best = deepest(depth_map(greenland));
    if (!best || !try_seed(greenland, best.i, ICE)) throw new Error('no seed inside Greenland');
}

// Pockets: land pixels that no seed reaches (narrow necks cut them off).
for (;;) {
    if (seed_count >= MAX_SEEDS - 1) break;
    const { scr } = render(true);
    const todo = new Uint8Array(W * H);
    for (let i = 0; i < W * H; i++)
        if (inside[i] && !outline_px[i] && scr[i] !== LAND && scr[i] !== ICE) todo[i] = 1;
    // largest pocket first
    const seen = new Uint8Array(W * H);
    let best = null;
    for (let i = 0; i < W * H; i++) {
        if (!todo[i] || seen[i]) continue;
        const comp = [i]; seen[i] = 1;
        for (let k = 0; k < comp.length; k++) {
            const x = comp[k] % W, y = (comp[k] - x) / W;
            for (const j of [comp[k] - 1, comp[k] + 1, comp[k] - W, comp[k] + W])
                if (todo[j] && !seen[j]) { seen[j] = 1; comp.push(j); }
        }
        if (comp.length >= POCKET_MIN && (!best || comp.length > best.length)) best = comp;
    }
    if (!best) break;
    const allowed = new Uint8Array(W * H);
    for (const i of best) allowed[i] = 1;
    const owner = rings.find(r => !r.hole && (() => {
        const m = new Uint8Array(W * H); mark_inside(m, r.pts, 1); return m[best[0]];
    })());
    let placed = false;
    if (owner) {
        const d = depth_map(owner);
        const cand = best.slice().sort((a, b) => d[b] - d[a]);
        for (const i of cand.slice(0, 5)) if (try_seed(owner, i, LAND)) { placed = true; break; }
    }
    if (!placed) {
        // Mark it as done so the search moves on.
        for (const i of best) inside[i] = 0;
        console.error('pocket of ' + best.length + ' px at ' + (best[0] % W) + ',' +
                      Math.floor(best[0] / W) + ' left unfilled');
    } else {
        seed_count++;
    }
}

const final = render(true);
if (final.leaks.length) throw new Error('fills leak: ' + final.leaks.join('; '));

// ---------------------------------------------------------------- table
const records = [];
let draws = 0, moves = 0, seeds = 0;
function emit_ring(r, first_code) {
    records.push([first_code(r.pts[0][1]), r.pts[0][0]]); moves++;
    const pts = r.pts.length === 1 ? [r.pts[0]] : r.pts.slice(1).concat([r.pts[0]]);
    for (const p of pts) { records.push([p[1], p[0]]); draws++; }
}
function emit_seeds(r) {
    for (const s of r.seeds) { records.push([s[1] - 1500, s[0]]); seeds++; }
}
for (const r of rings) { emit_ring(r, y => y + 1500); emit_seeds(r); }
const switch_record = records.length + 1;
records.push([coast_px[0][1] - 3000, coast_px[0][0]]); moves++;
for (const p of coast_px.slice(1)) { records.push([p[1], p[0]]); draws++; }
emit_ring(greenland, y => y + 1500);
emit_seeds(greenland);

for (const [c, x] of records) {
    if (x < -270 || x > 270) throw new Error('column out of range: ' + x);
    const kind_ok = (c >= -135 && c <= 135) || (c > 135 && c - 1500 >= -135 && c - 1500 <= 135) ||
        (c >= -2850 && c < -135) || (c < -2850 && c + 3000 >= -135);
    if (!kind_ok) throw new Error('bad code word ' + c);
}

// Land share of the map rectangle (51..590 x 105..375).
let land_px = 0, total_px = 0;
for (let y = 105; y <= 375; y++) for (let x = 51; x <= 590; x++) {
    total_px++;
    const c = final.scr[y * W + x];
    if (c === LAND) land_px++;
}

const words = [0x2020];
for (const [c, x] of records) words.push(c, x);
words.push(9999, 9999);

let text = '';
text += '// World outline table, generated by tools/worldgen/worldgen.js from\n';
text += '// Natural Earth 1:110m land polygons (public domain). Do not edit by hand:\n';
text += '// run the generator again (see tools/worldgen/README.md).\n';
text += `// ${records.length} records: ${draws} draw-to, ${moves} move-to (one of them the ` +
        `colour switch, record ${switch_record}), ${seeds} fill seeds.\n`;
text += `// Land (colour 5) after drawing: ${land_px} of the ${total_px} pixels of the map rectangle.\n`;
text += '#include "map/world_outline.h"\n\n';
text += 'const int16_t world_outline[] = {\n';
text += '    0x2020,\n';
let line_words = [];
const flush = () => { if (line_words.length) text += '    ' + line_words.join(', ') + ',\n'; line_words = []; };
for (let i = 1; i < words.length; i += 2) {
    line_words.push(`${words[i]}, ${words[i + 1]}`);
    if (line_words.length === 8) flush();
}
flush();
text += '};\n\n';
text += 'const int world_outline_words = (int)(sizeof world_outline / sizeof world_outline[0]);\n';
text += `const int world_outline_land_pixels = ${land_px};\n`;
fs.writeFileSync(out_path, text);

console.log(`${records.length} records: ${draws} draws, ${moves} moves, ${seeds} seeds; ` +
            `land ${land_px}/${total_px} px (${(100 * land_px / total_px).toFixed(1)}%)`);
for (const r of rings.concat([greenland])) if (r.seeds.length > 1)
    console.log(`  ${r.region} (${r.centre.map(v => v.toFixed(0)).join(', ')}): ${r.seeds.length} seeds`);

// ---------------------------------------------------------------- preview
if (preview_path) {
    const PAL = { 0: [0, 0, 0], 4: [10, 10, 21], 5: [20, 28, 18], 6: [47, 49, 51],
                  8: [19, 19, 26], 9: [56, 30, 0], 12: [15, 15, 15] };
    const raw = Buffer.alloc(H * (1 + W * 3));
    for (let y = 0; y < H; y++) {
        raw[y * (1 + W * 3)] = 0;
        for (let x = 0; x < W; x++) {
            const rgb = PAL[final.scr[y * W + x]] || [63, 0, 63];
            for (let k = 0; k < 3; k++) raw[y * (1 + W * 3) + 1 + x * 3 + k] = rgb[k] * 4;
        }
    }
    const crc_table = [];
    for (let n = 0; n < 256; n++) {
        let c = n;
        for (let k = 0; k < 8; k++) c = c & 1 ? 0xEDB88320 ^ (c >>> 1) : c >>> 1;
        crc_table.push(c >>> 0);
    }
    const crc = buf => {
        let c = 0xFFFFFFFF;
        for (const b of buf) c = crc_table[(c ^ b) & 255] ^ (c >>> 8);
        return (c ^ 0xFFFFFFFF) >>> 0;
    };
    const chunk = (type, data) => {
        const len = Buffer.alloc(4); len.writeUInt32BE(data.length);
        const td = Buffer.concat([Buffer.from(type), data]);
        const c = Buffer.alloc(4); c.writeUInt32BE(crc(td));
        return Buffer.concat([len, td, c]);
    };
    const ihdr = Buffer.alloc(13);
    ihdr.writeUInt32BE(W, 0); ihdr.writeUInt32BE(H, 4);
    ihdr[8] = 8; ihdr[9] = 2; ihdr[10] = 0; ihdr[11] = 0; ihdr[12] = 0;
    fs.writeFileSync(preview_path, Buffer.concat([
        Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]),
        chunk('IHDR', ihdr), chunk('IDAT', zlib.deflateSync(raw)), chunk('IEND', Buffer.alloc(0))]));
}
