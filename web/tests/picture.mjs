// Coarse looks at pictures: where the picture sits in its letterbox bars,
// a small grid of average colours, and how alike two grids are.

// The rectangle of the picture inside black bars: rows and columns that are
// not all (nearly) black.
export function contentBox(img, threshold = 12) {
  const { width, height, rgba } = img;
  const dark = (x, y) => {
    const i = (y * width + x) * 4;
    return rgba[i] < threshold && rgba[i + 1] < threshold && rgba[i + 2] < threshold;
  };
  const rowBlack = (y) => {
    for (let x = 0; x < width; x += 3) if (!dark(x, y)) return false;
    return true;
  };
  const colBlack = (x) => {
    for (let y = 0; y < height; y += 3) if (!dark(x, y)) return false;
    return true;
  };
  let top = 0;
  let bottom = height - 1;
  let left = 0;
  let right = width - 1;
  while (top < bottom && rowBlack(top)) top++;
  while (bottom > top && rowBlack(bottom)) bottom--;
  while (left < right && colBlack(left)) left++;
  while (right > left && colBlack(right)) right--;
  return { x: left, y: top, width: right - left + 1, height: bottom - top + 1 };
}

// The average colour of each cell of a cols x rows grid over `box`, as
// [r, g, b] triples in 0..255, row by row from the top.
export function grid(img, box, cols, rows) {
  const cells = [];
  for (let gy = 0; gy < rows; gy++)
    for (let gx = 0; gx < cols; gx++) {
      const x0 = box.x + Math.floor((gx * box.width) / cols);
      const x1 = box.x + Math.floor(((gx + 1) * box.width) / cols);
      const y0 = box.y + Math.floor((gy * box.height) / rows);
      const y1 = box.y + Math.floor(((gy + 1) * box.height) / rows);
      let r = 0;
      let g = 0;
      let b = 0;
      let n = 0;
      for (let y = y0; y < y1; y += 2)
        for (let x = x0; x < x1; x += 2) {
          const i = (y * img.width + x) * 4;
          r += img.rgba[i];
          g += img.rgba[i + 1];
          b += img.rgba[i + 2];
          n++;
        }
      cells.push(n ? [r / n, g / n, b / n] : [0, 0, 0]);
    }
  return cells;
}

// Mean distance between matching cells, 0 (same) .. 441 (black against white).
export function gridDistance(a, b) {
  let sum = 0;
  for (let i = 0; i < a.length; i++)
    sum += Math.hypot(a[i][0] - b[i][0], a[i][1] - b[i][1], a[i][2] - b[i][2]);
  return sum / a.length;
}

// How many distinct colours (to 4 bits a channel) a picture has: 1 is uniform.
export function colourCount(img) {
  const seen = new Set();
  for (let i = 0; i < img.rgba.length; i += 4 * 97)
    seen.add(((img.rgba[i] >> 4) << 8) | ((img.rgba[i + 1] >> 4) << 4) | (img.rgba[i + 2] >> 4));
  return seen.size;
}
