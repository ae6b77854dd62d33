// Counts the page's WebGL 2 calls, one tally per animation frame. The init
// script below runs before the page's own scripts: it wraps every method of
// WebGL2RenderingContext's prototype, so what is counted is what the game
// really asked the browser for, and it tags each frame with the game state
// the trace last printed.
export const countingScript = `(() => {
  const frames = [];
  let current = null;
  let state = '';
  const proto = WebGL2RenderingContext.prototype;
  const canvasFb = new WeakSet();
  for (const name of Object.getOwnPropertyNames(proto)) {
    const d = Object.getOwnPropertyDescriptor(proto, name);
    if (!d || typeof d.value !== 'function' || name === 'constructor') continue;
    const real = d.value;
    proto[name] = function (...args) {
      if (current) {
        current.calls++;
        current.byName[name] = (current.byName[name] || 0) + 1;
        if (name === 'bindFramebuffer' && (args[0] === 0x8D40 || args[0] === 0x8CA9)) {
          if (args[1] == null) current.canvasBinds++;
          else current.otherBinds++;
        }
      }
      return real.apply(this, args);
    };
  }
  const realRaf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) =>
    realRaf((time) => {
      current = { state, calls: 0, canvasBinds: 0, otherBinds: 0, byName: {} };
      try {
        callback(time);
      } finally {
        if (current.calls > 0) frames.push(current);
        current = null;
      }
    });
  const realLog = console.log.bind(console);
  console.log = (...args) => {
    const line = String(args[0] ?? '');
    if (line.startsWith('{"') && line.includes('"event":"state"')) {
      try { state = JSON.parse(line).state; } catch { /* not a trace line */ }
    }
    return realLog(...args);
  };
  window.__glFrames = frames;
})();`;

const DRAWS = ['drawArrays', 'drawElements', 'drawArraysInstanced', 'drawElementsInstanced', 'drawRangeElements'];
const QUERIES = ['getParameter', 'isEnabled', 'getError', 'getIntegerv', 'getUniformLocation', 'getAttribLocation',
  'getProgramParameter', 'getShaderParameter', 'readPixels', 'getBufferSubData', 'checkFramebufferStatus',
  'getQueryParameter', 'getSyncParameter', 'clientWaitSync', 'finish'];
const UPLOADS = ['texImage2D', 'texSubImage2D', 'texImage3D', 'texSubImage3D', 'texStorage2D', 'bufferData'];

// One frame's tally in the figures the budgets speak of.
export function figures(frame) {
  const sum = (names) => names.reduce((n, name) => n + (frame.byName[name] || 0), 0);
  const uniforms = Object.entries(frame.byName)
    .filter(([name]) => name.startsWith('uniform') && name !== 'uniformBlockBinding')
    .reduce((n, [, c]) => n + c, 0);
  return {
    state: frame.state,
    calls: frame.calls,
    draws: sum(DRAWS),
    canvasBinds: frame.canvasBinds,
    otherBinds: frame.otherBinds,
    blits: sum(['blitFramebuffer']),
    programs: sum(['useProgram']),
    uniforms,
    queries: sum(QUERIES),
    stalls: sum(['getParameter', 'isEnabled', 'getError']),
    builds: sum(['compileShader', 'linkProgram']),
    textures: sum(['createTexture']),
    uploads: sum(UPLOADS),
  };
}

export function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted.length ? sorted[Math.floor(sorted.length / 2)] : 0;
}

// The median and the busiest of each figure over `frames`.
export function summary(frames) {
  const rows = frames.map(figures);
  const out = {};
  for (const key of ['calls', 'draws', 'canvasBinds', 'otherBinds', 'blits', 'programs', 'uniforms', 'queries', 'uploads'])
    out[key] = { median: median(rows.map((r) => r[key])), busiest: Math.max(0, ...rows.map((r) => r[key])) };
  out.frames = rows.length;
  return out;
}
