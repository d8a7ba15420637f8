// The order in which a reader takes a page's lines: the page is cut into blocks (columns, table rows and
// cells, text boxes, side notes) before lines are joined, so that two lines that share a baseline across
// a gutter are never joined into one. The cut is a recursive XY cut on the whitespace between pieces:
// consecutive rows are grouped into bands as long as a vertical strip of white space (a gutter) runs
// through all of them; a band with a gutter is read column by column, each column cut again in turn.
// Rows that cross every gutter start a new band, so a heading over two columns is read first.

/** What the cut needs of a piece of text on an upright baseline. */
export interface LaidPiece {
  x: number;
  /** Where the piece ends, or NaN when its width is not known. */
  end: number;
  size: number;
  str: string;
}

/** One baseline's pieces, in any order. */
export interface LaidRow<P extends LaidPiece> {
  y: number;
  pieces: P[];
}

interface Span {
  from: number;
  to: number;
}

interface Band<P extends LaidPiece> {
  rows: LaidRow<P>[];
  /** Covered x-spans of all the band's rows, merged, left to right. */
  cover: Span[];
}

// A gap narrower than this share of the font size is a word space, never a gutter.
const GUTTER = 0.45;
// Columns whose gutter is this wide against the narrower of them hold cells of a table, not prose: their
// rows are read across (a credits page, an invoice table), as a reader of a table does.
const GRID_RATIO = 0.45;
// A baseline step this much above the band's usual one, running through every column, ends a table row.
const ROW_BREAK = 1.3;
// Two rows of a table lie at least a line and their cells' padding apart: this share of the font size.
const TABLE_ROW_GAP = 1.4;
// Lines of prose are this many times the font size long at least; narrower columns are a table's.
const PROSE_COLUMN = 10;
// A step between baselines this many times the font size is white space across the whole region.
const BAND_GAP = 3;
// A span narrower than this share of the font size is no column of its own (section or page numbers).
const NARROWEST_COLUMN = 4;
// Without a known width a piece is taken to be this share of its size wide per character.
const GUESSED_ADVANCE = 0.5;

/**
 * The page's lines in reading order, each with its baseline and the pieces that form it (left to
 * right). Rows are given top first; a page without any gutter gives back its rows as they are.
 */
export function readingOrder<P extends LaidPiece>(rows: readonly LaidRow<P>[]): LaidRow<P>[] {
  const sizes = rows.flatMap((row) => row.pieces.map((piece) => piece.size)).filter((size) => size > 0);
  const size = median(sizes) || 10;
  const lines: LaidRow<P>[] = [];
  cutRegion(rows, { gutter: GUTTER * size, column: NARROWEST_COLUMN * size, gap: BAND_GAP * size, prose: PROSE_COLUMN * size, rowGap: TABLE_ROW_GAP * size }, lines);
  return lines;
}

interface Measures {
  /** Narrowest gap that parts two columns. */
  gutter: number;
  /** Narrowest span that is a column of its own rather than a part of its neighbour's lines. */
  column: number;
  /** A step between baselines at least this tall parts two bands whatever their gutters. */
  gap: number;
  /** Columns all at least this wide may hold prose; a narrower one makes the band a table. */
  prose: number;
  /** The least step between baselines that can part two rows of a table (a line and the cells' padding). */
  rowGap: number;
}

function cutRegion<P extends LaidPiece>(rows: readonly LaidRow<P>[], measures: Measures, into: LaidRow<P>[]): void {
  for (const band of bands(rows, measures)) {
    const columns = band.rows.length >= 2 && band.cover.length >= 2 ? widened(band, measures.column) : null;
    if (columns === null || columns.cover.length < 2 || !hasColumns(columns) || isGrid(columns, measures.prose)) {
      for (const row of band.rows) into.push({ y: row.y, pieces: sortedPieces(row.pieces) });
      continue;
    }
    for (const part of tableRows(columns, measures)) {
      for (const column of columnsOf(part.rows, part.cover)) cutRegion(column, measures, into);
    }
  }
}

/**
 * The band with each span narrower than a column (section numbers, page numbers, a list's bullets)
 * joined to the neighbour it stands closer to, so that such a span is read on its entries' lines.
 */
function widened<P extends LaidPiece>(band: Band<P>, narrowest: number): Band<P> {
  const cover = band.cover.map((span) => ({ ...span }));
  for (;;) {
    // Of the narrow spans, the one closest to a neighbour joins first: a stray piece far out in the
    // margin must not carry a neighbour of its own across the page.
    let at = -1;
    let other = -1;
    let nearest = Infinity;
    for (let c = 0; c < cover.length; c += 1) {
      if (cover[c].to - cover[c].from >= narrowest) continue;
      const left = c > 0 ? cover[c].from - cover[c - 1].to : Infinity;
      const right = c < cover.length - 1 ? cover[c + 1].from - cover[c].to : Infinity;
      if (Math.min(left, right) < nearest) {
        nearest = Math.min(left, right);
        at = c;
        other = left <= right ? c - 1 : c + 1;
      }
    }
    if (at < 0) return { rows: band.rows, cover };
    const [first, second] = other < at ? [other, at] : [at, other];
    cover.splice(first, 2, { from: cover[first].from, to: Math.max(cover[first].to, cover[second].to) });
  }
}

/** Rows grouped, top down, into runs that share their gutters (or that have none). */
function bands<P extends LaidPiece>(rows: readonly LaidRow<P>[], { gutter, gap }: Measures): Band<P>[] {
  const found: Band<P>[] = [];
  let current: Band<P> | null = null;
  for (const row of rows) {
    const own = coverOf([row], gutter);
    // A lone line below a tall stretch of white space (a footer, a page number) starts afresh; a row
    // that brings its own gutters after it (a table's next row) may still go on the band above.
    if (current !== null && own.length < 2 && current.rows[current.rows.length - 1].y - row.y >= gap) current = null;
    if (own.length === 0 && current !== null) {
      // A row of white space only joins whatever band it is in.
      current.rows.push(row);
      continue;
    }
    if (current === null) {
      found.push((current = { rows: [row], cover: own }));
      continue;
    }
    const merged = mergeSpans([...current.cover, ...own], gutter);
    const hadGutter = current.cover.length >= 2;
    if (merged.length >= 2 || (!hadGutter && own.length < 2)) {
      current.rows.push(row);
      current.cover = merged;
    } else {
      // The row crosses every gutter of the band, or brings gutters the band above lacks.
      found.push((current = { rows: [row], cover: own }));
    }
  }
  return found;
}

/** The x-spans a set of rows covers, white-space pieces left out, gaps narrower than a gutter closed. */
function coverOf<P extends LaidPiece>(rows: readonly LaidRow<P>[], gutter: number): Span[] {
  const spans: Span[] = [];
  for (const row of rows) {
    for (const piece of row.pieces) {
      if (piece.str.trim() === "") continue;
      spans.push({ from: piece.x, to: pieceEnd(piece) });
    }
  }
  return mergeSpans(spans, gutter);
}

function pieceEnd(piece: LaidPiece): number {
  return Number.isNaN(piece.end) ? piece.x + GUESSED_ADVANCE * piece.size * piece.str.length : Math.max(piece.x, piece.end);
}

function mergeSpans(spans: readonly Span[], gutter: number): Span[] {
  const sorted = [...spans].sort((a, b) => a.from - b.from);
  const merged: Span[] = [];
  for (const span of sorted) {
    const last = merged.at(-1);
    if (last && span.from - last.to < gutter) last.to = Math.max(last.to, span.to);
    else merged.push({ ...span });
  }
  return merged;
}

/** The band's rows split into its columns, each column's rows top down, empty rows left out. */
function columnsOf<P extends LaidPiece>(rows: readonly LaidRow<P>[], cover: readonly Span[]): LaidRow<P>[][] {
  const columns: LaidRow<P>[][] = cover.map(() => []);
  for (const row of rows) {
    const parts: P[][] = cover.map(() => []);
    for (const piece of row.pieces) parts[columnAt(cover, piece.x)].push(piece);
    parts.forEach((pieces, c) => {
      if (pieces.length > 0) columns[c].push({ y: row.y, pieces });
    });
  }
  return columns.filter((column) => column.length > 0);
}

function columnAt(cover: readonly Span[], x: number): number {
  let at = 0;
  for (let c = 0; c < cover.length; c += 1) if (x >= cover[c].from - 1e-6) at = c;
  return at;
}

/** Whether at least two of the band's columns hold two rows or more: one stray piece makes no column. */
function hasColumns<P extends LaidPiece>(band: Band<P>): boolean {
  return columnsOf(band.rows, band.cover).filter((column) => column.length >= 2).length >= 2;
}

/**
 * Whether the band's columns are cells of a table whose rows are each one line: a column too narrow for
 * prose, or gutters wide against the columns, with most rows reaching across.
 */
function isGrid<P extends LaidPiece>(band: Band<P>, prose: number): boolean {
  const { cover } = band;
  const narrow = cover.some((span) => span.to - span.from < prose);
  for (let c = 1; c < cover.length && !narrow; c += 1) {
    const gap = cover[c].from - cover[c - 1].to;
    const narrower = Math.min(cover[c].to - cover[c].from, cover[c - 1].to - cover[c - 1].from);
    if (gap < GRID_RATIO * narrower) return false;
  }
  const across = band.rows.filter((row) => new Set(row.pieces.filter((p) => p.str.trim() !== "").map((p) => columnAt(cover, p.x))).size >= 2);
  return across.length >= 0.6 * band.rows.length;
}

/**
 * A band whose columns restart together after a step wider than its usual one is a table whose cells
 * wrap: it is read row by row, each row cell by cell. Any other band is one row of columns.
 */
function tableRows<P extends LaidPiece>(band: Band<P>, { gutter, rowGap }: Measures): Band<P>[] {
  const steps: number[] = [];
  for (let i = 1; i < band.rows.length; i += 1) steps.push(band.rows[i - 1].y - band.rows[i].y);
  const usual = median(steps);
  const parts: LaidRow<P>[][] = [[band.rows[0]]];
  for (let i = 1; i < band.rows.length; i += 1) {
    if (steps[i - 1] > ROW_BREAK * usual && steps[i - 1] >= rowGap) parts.push([]);
    parts[parts.length - 1].push(band.rows[i]);
  }
  const asBands = parts.map((rows) => ({ rows, cover: coverOf(rows, gutter) }));
  // Cells of a row start on one baseline; columns of prose whose lines do not line up never do.
  const topsAligned = asBands.filter((part) => coverOf([part.rows[0]], gutter).length >= 2).length;
  const wrapped = asBands.some((part) => part.rows.length >= 2);
  if (parts.length < 3 || topsAligned < (2 / 3) * parts.length || !wrapped) return [band];
  return asBands;
}

function sortedPieces<P extends LaidPiece>(pieces: readonly P[]): P[] {
  // Array sort is stable, so equal x keep their order.
  return [...pieces].sort((a, b) => a.x - b.x);
}

function median(values: readonly number[]): number {
  if (values.length === 0) return 0;
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}
