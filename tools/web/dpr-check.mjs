// Whether the page draws at the screen's own pixels: the canvas's backing store follows
// devicePixelRatio (its size is the CSS size times the ratio, to the pixel), so that the
// scene is drawn straight at that size rather than drawn small and stretched. For a
// browser test to call on its page:
//
//   import { dprCheck } from './dpr-check.mjs';
//   const dpr = await dprCheck((expression) => page.evaluate(expression));
//   if (!dpr.ok) throw new Error(dpr.why);
//
// `evaluate` runs an expression in the page and resolves to its value.
export async function dprCheck(evaluate) {
  const [width, height, cssWidth, cssHeight, ratio] = await evaluate(
    '(() => { const c = document.querySelector("canvas"); const r = c.getBoundingClientRect();' +
      ' return [c.width, c.height, r.width, r.height, devicePixelRatio]; })()');
  const wantWidth = Math.round(cssWidth * ratio), wantHeight = Math.round(cssHeight * ratio);
  // A pixel either way for the rounding of a fractional CSS size.
  const ok = Math.abs(width - wantWidth) <= 1 && Math.abs(height - wantHeight) <= 1;
  return {
    ok, width, height, cssWidth, cssHeight, ratio,
    why: ok ? '' : `canvas ${width} x ${height}, but ${cssWidth} x ${cssHeight} CSS pixels at ratio ${ratio} want ${wantWidth} x ${wantHeight}`,
  };
}
