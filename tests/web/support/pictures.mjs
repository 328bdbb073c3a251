// Compares screenshots, in the browser because it can decode them.

// The share of the stage in which two PNGs differ plainly. It goes by small tiles, so that two rasterisers agree.
export function differingShare(page, first, second) {
  return page.evaluate(async (pngs) => {
    const [WIDTH, HEIGHT, TILE, PLAIN_DIFFERENCE] = [1360, 768, 8, 24];
    const size = [WIDTH / TILE, HEIGHT / TILE];
    const tilesOf = async (png) => {
      const blob = await (await fetch(`data:image/png;base64,${png}`)).blob();
      const context = new OffscreenCanvas(...size).getContext('2d', { willReadFrequently: true });
      const options = { resizeWidth: size[0], resizeHeight: size[1], resizeQuality: 'high' };
      context.drawImage(await createImageBitmap(blob, 0, 0, WIDTH, HEIGHT, options), 0, 0);
      return context.getImageData(0, 0, ...size).data;
    };
    const [a, b] = await Promise.all(pngs.map(tilesOf));
    let differing = 0;
    for (let at = 0; at < a.length; at += 4) {
      differing += [0, 1, 2].some((channel) => Math.abs(a[at + channel] - b[at + channel]) > PLAIN_DIFFERENCE);
    }
    return differing / (a.length / 4);
  }, [first.toString('base64'), second.toString('base64')]);
}
