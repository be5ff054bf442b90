// What a rendered picture shows, from its pixels: pure, so that node's test
// runner checks it without a browser.

// Whether a picture (RGBA bytes, row by row) shows anything of its shader.
// The scene's backdrop fills the top-left corner, and a shader that gives
// nothing shades its subject black: any other pixel is the shader's.
export function showsSomething(rgba) {
  const backdrop = rgba.slice(0, 3);
  for (let index = 0; index < rgba.length; index += 4) {
    const pixel = [rgba[index], rgba[index + 1], rgba[index + 2]];
    const isBackdrop = pixel.every((channel, at) => channel === backdrop[at]);
    if (!isBackdrop && pixel.some((channel) => channel !== 0)) return true;
  }
  return false;
}
