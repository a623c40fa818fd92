#!/usr/bin/env node
// Writes the sample city files into the folder given on the command line:
//   EUROPE.CTY   the capitals of Europe
//   AFRICA.CTY   the capitals of Africa
//   BIGCITY.CTY  the 25 largest cities of each inhabited continent
// Cities, coordinates, populations and time zones come from the npm package
// city-timezones, countries and continents from countries-list.
'use strict';

const fs = require('fs');
const path = require('path');
const cities = require('city-timezones').cityMapping;
const { countries } = require('countries-list');

const MAX_CITIES = 190;
const BIG_PER_CONTINENT = 25;
// Offsets are read on these two days; the smaller is the standard time.
const ZONE_YEAR = 2024;

// Capitals that the city table spells differently from countries-list.
const CAPITAL_ALIASES = {
  AD: 'Andorra',
  GD: "Saint George's",
  GT: 'Guatemala',
  KI: 'Tarawa',
  KW: 'Kuwait',
  MN: 'Ulaanbaatar',
  PW: 'Melekeok',
  RE: 'St.-Denis',
  SM: 'San Marino',
  XK: 'Pristina',
};
// Kosovo has no ISO code in the city table.
const CITY_TABLE_CODES = { XK: '-99' };

// Nations whose names do not fit the 12-character field.
const SHORT_NATIONS = {
  AC: 'Ascension',
  AE: 'UAE',
  AS: 'Am. Samoa',
  BA: 'Bosnia-Herz.',
  CD: 'DR Congo',
  CF: 'C.Afr.Rep.',
  CG: 'Congo Rep.',
  DO: 'Dominican R.',
  EH: 'W. Sahara',
  GB: 'UK',
  GQ: 'Eq. Guinea',
  GW: 'Guinea-Biss.',
  LI: 'Liechtenst.',
  MH: 'Marshall Is.',
  MK: 'N. Macedonia',
  MP: 'N.Mariana Is',
  PF: 'Fr.Polynesia',
  PG: 'Papua N.G.',
  SB: 'Solomon Is.',
  SJ: 'Svalbard',
  ST: 'S.Tome&Pr.',
  TA: 'Tristan',
  TT: 'Trinidad&T.',
  US: 'USA',
  VA: 'Vatican',
};

// Code page 437 above 127, for the accented letters it has.
const CP437_HIGH =
  'ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»';

function to_cp437(text) {
  const bytes = [];
  for (const ch of text.normalize('NFC')) {
    const code = ch.codePointAt(0);
    if (code >= 32 && code < 127) {
      bytes.push(code);
      continue;
    }
    const high = CP437_HIGH.indexOf(ch);
    if (high >= 0) {
      bytes.push(128 + high);
      continue;
    }
    if (ch === '–' || ch === '—') {
      bytes.push(45);
      continue;
    }
    if (ch === '’' || ch === '‘') {
      bytes.push(39);
      continue;
    }
    const plain = ch.normalize('NFD').replace(/[\u0300-\u036f]/g, '');
    if (plain.length === 1 && plain.charCodeAt(0) >= 32 && plain.charCodeAt(0) < 127) {
      bytes.push(plain.charCodeAt(0));
      continue;
    }
    throw new Error(`no code page 437 form for "${ch}" in "${text}"`);
  }
  return bytes;
}

function fixed_field(text, width) {
  const bytes = to_cp437(text);
  if (bytes.length > width) throw new Error(`"${text}" is longer than ${width}`);
  while (bytes.length < width) bytes.push(32);
  return bytes;
}

// A name longer than the field loses its blanks first, as in the
// program's own city set ("SanFrancisco"), then its end.
// Names that lose too much that way.
const SHORT_NAMES = {
  'Washington, D.C.': 'Washington',
  'Port-au-Prince': 'PortauPrince',
};

function fit_name(text, width) {
  if (SHORT_NAMES[text]) return SHORT_NAMES[text];
  if (to_cp437(text).length <= width) return text;
  const joined = text.replace(/ /g, '');
  return Array.from(joined).slice(0, width).join('');
}

function plain(text) {
  return text.normalize('NFD').replace(/[\u0300-\u036f]/g, '').toLowerCase().replace(/[^a-z]/g, '');
}

// Degrees as degrees.minutes, rounded to the minute.
function degrees_minutes(value) {
  const sign = value < 0 ? -1 : 1;
  let total = Math.round(Math.abs(value) * 60);
  const deg = Math.floor(total / 60);
  const min = total % 60;
  return sign * (deg + min / 100);
}

function utc_offset_minutes(zone, date) {
  const parts = new Intl.DateTimeFormat('en-US', {
    timeZone: zone,
    hourCycle: 'h23',
    year: 'numeric',
    month: 'numeric',
    day: 'numeric',
    hour: 'numeric',
    minute: 'numeric',
  }).formatToParts(date);
  const get = (type) => Number(parts.find((p) => p.type === type).value);
  const local = Date.UTC(get('year'), get('month') - 1, get('day'), get('hour'), get('minute'));
  return Math.round((local - date.getTime()) / 60000);
}

// The local clock time as hhmm when it is 0000 GMT, in standard time.
function zone_time(zone) {
  const offset = Math.min(
    utc_offset_minutes(zone, new Date(Date.UTC(ZONE_YEAR, 0, 15))),
    utc_offset_minutes(zone, new Date(Date.UTC(ZONE_YEAR, 6, 15))),
  );
  const minutes = ((offset % 1440) + 1440) % 1440;
  return Math.floor(minutes / 60) * 100 + (minutes % 60);
}

function population(pop) {
  if (pop >= 1e6) return `${(pop / 1e6).toFixed(1)} million`;
  const thousands = Math.max(1, Math.round(pop / 1000));
  return `${thousands.toLocaleString('en-US')},000`;
}

function ordinal(n) {
  if (n === 1) return '';
  const suffix = n % 10 === 2 && n % 100 !== 12 ? 'nd' : n % 10 === 3 && n % 100 !== 13 ? 'rd' : 'th';
  return `${n}${suffix} `;
}

// Rank of each city by population within its country, 1 for the largest.
function country_ranks() {
  const by_country = new Map();
  for (const c of cities) {
    if (!by_country.has(c.iso2)) by_country.set(c.iso2, []);
    by_country.get(c.iso2).push(c);
  }
  const rank = new Map();
  for (const list of by_country.values()) {
    list.sort((a, b) => b.pop - a.pop);
    list.forEach((c, i) => rank.set(c, i + 1));
  }
  return rank;
}

function nation_name(code) {
  if (SHORT_NATIONS[code]) return SHORT_NATIONS[code];
  const name = countries[code].name;
  if (name.length <= 12) return name;
  if (name.replace(/ /g, '').length <= 12) return name.replace(/ /g, '');
  throw new Error(`no short form for the nation ${name} (${code})`);
}

// The first description that fits the 55-character field.
function fit_description(choices) {
  for (const text of choices) if (to_cp437(text).length <= 55) return text;
  throw new Error(`no description fits: ${choices[0]}`);
}

function find_capital(code) {
  const country = countries[code];
  if (!country.capital) return null;
  const wanted = plain(CAPITAL_ALIASES[code] || country.capital.split(',')[0]);
  const table_code = CITY_TABLE_CODES[code] || code;
  const found = cities
    .filter((c) => String(c.iso2) === table_code && (plain(c.city) === wanted || plain(c.city_ascii) === wanted))
    .sort((a, b) => b.pop - a.pop);
  return found.length ? found[0] : null;
}

function capital_set(continent, rank) {
  const set = [];
  for (const code of Object.keys(countries)) {
    const country = countries[code];
    if (country.continent !== continent) continue;
    const city = find_capital(code);
    if (!city) {
      if (country.capital) console.warn(`  no coordinates for ${country.capital}, ${country.name}; left out`);
      continue;
    }
    const r = rank.get(city);
    const which = r === 1 ? ', its largest city' : r <= 3 ? `, ${ordinal(r)}largest city` : '';
    const pop = `; pop. ${population(city.pop)}`;
    const description = fit_description([
      `Capital of ${country.name}${which}${pop}`,
      `Capital of ${country.name}${which}`,
      `Capital of ${country.name}`,
      `Capital of ${nation_name(code)}${which}`,
    ]);
    set.push({ city, code, description });
  }
  return set;
}

function big_city_set(rank) {
  const set = [];
  const continent_of = (c) => {
    for (const [code, table_code] of Object.entries(CITY_TABLE_CODES)) if (String(c.iso2) === table_code) return countries[code].continent;
    return countries[c.iso2] ? countries[c.iso2].continent : null;
  };
  const capitals = new Set(Object.keys(countries).map(find_capital).filter(Boolean));
  const continents = ['AF', 'AS', 'EU', 'NA', 'SA', 'OC'];
  const names = { AF: 'Africa', AS: 'Asia', EU: 'Europe', NA: 'N.America', SA: 'S.America', OC: 'Oceania' };
  for (const continent of continents) {
    const list = cities.filter((c) => continent_of(c) === continent).sort((a, b) => b.pop - a.pop);
    list.slice(0, BIG_PER_CONTINENT).forEach((city, i) => {
      const code = Object.keys(CITY_TABLE_CODES).find((k) => CITY_TABLE_CODES[k] === String(city.iso2)) || city.iso2;
      const country = countries[code].name;
      const r = rank.get(city);
      const what = `${ordinal(r)}largest city of ${country}`;
      const cap = capitals.has(city) ? ' and capital' : '';
      const place = `${ordinal(i + 1)}largest of ${names[continent]}`;
      const pop = `pop. ${population(city.pop)}`;
      const upper = (s) => s.charAt(0).toUpperCase() + s.slice(1);
      const description = fit_description([
        `${what}${cap}; ${place}; ${pop}`,
        `${what}${cap}; ${pop}`,
        `${ordinal(r)}largest city of ${nation_name(code)}${cap}; ${pop}`,
        `${what}${cap}`,
      ].map(upper));
      set.push({ city, code, description });
    });
  }
  return set;
}

// Positions 13-34: longitude, latitude and zone, with a blank after the
// zone so that a description starting with a digit is not read as part
// of it.
function record(entry) {
  const { city, code, description } = entry;
  const numbers = `${degrees_minutes(city.lng).toFixed(2).padStart(8)} ${degrees_minutes(city.lat)
    .toFixed(2)
    .padStart(7)} ${String(zone_time(city.timezone)).padStart(4)} `;
  if (numbers.length !== 22) throw new Error(`number field of ${city.city} is ${numbers.length} wide`);
  return [
    ...fixed_field(fit_name(city.city, 12), 12),
    32,
    ...to_cp437(numbers),
    ...fixed_field(description, 55),
    ...fixed_field(nation_name(code), 12),
    13,
    10,
  ];
}

function write_city_file(file, set) {
  set.sort((a, b) => plain(a.city.city).localeCompare(plain(b.city.city)));
  const names = new Set();
  for (const e of set) {
    const name = fit_name(e.city.city, 12);
    if (name !== e.city.city) console.log(`  ${e.city.city} is written ${name}`);
    if (names.has(name)) throw new Error(`${name} appears twice in ${file}`);
    names.add(name);
  }
  if (set.length < 5 || set.length > MAX_CITIES) throw new Error(`${file}: ${set.length} cities`);
  const bytes = [...Buffer.from('SHORTWAY', 'ascii')];
  for (const e of set) bytes.push(...record(e));
  const tmp = `${file}.tmp`;
  fs.writeFileSync(tmp, Buffer.from(bytes));
  fs.renameSync(tmp, file);
  console.log(`${path.basename(file)}: ${set.length} cities`);
}

function main() {
  const out = process.argv[2];
  if (!out) {
    console.error('usage: node citygen.js OUTPUT_FOLDER');
    process.exit(2);
  }
  const rank = country_ranks();
  write_city_file(path.join(out, 'EUROPE.CTY'), capital_set('EU', rank));
  write_city_file(path.join(out, 'AFRICA.CTY'), capital_set('AF', rank));
  write_city_file(path.join(out, 'BIGCITY.CTY'), big_city_set(rank));
}

main();
