// Fetches the program and its bundle, which is a plain tar archive.

const TAR_BLOCK = 512;
// Where a tar header keeps the file's name, and its size in octal digits.
const NAME_FIELD = [0, 100];
const SIZE_FIELD = [124, 136];

// Gives the bytes of each file, {url, size}, and tells `onProgress` the fraction of all of them that has arrived.
// A compressed answer's length is not that of the bytes that the body gives, which are the file's `size`.
export async function downloadAll(files, onProgress) {
  const responses = await Promise.all(files.map(({ url }) => fetch(url)));
  const failed = responses.find((response) => !response.ok);
  if (failed) throw new Error(`${failed.url}: ${failed.status}`);

  const sizeOf = (response, at) => (response.headers.has('Content-Encoding') ? files[at].size : Number(response.headers.get('Content-Length')));
  const total = responses.reduce((sum, response, at) => sum + sizeOf(response, at), 0);
  let received = 0;
  const counted = () => new TransformStream({
    transform(chunk, stream) {
      onProgress(Math.min((received += chunk.length) / total, 1));
      stream.enqueue(chunk);
    },
  });
  const bodies = responses.map((response) => new Response(response.body.pipeThrough(counted())).arrayBuffer());
  return (await Promise.all(bodies)).map((buffer) => new Uint8Array(buffer));
}

export function filesOfTar(archive) {
  const files = new Map();
  const field = (header, [from, to]) =>
    new TextDecoder().decode(archive.subarray(header + from, header + to)).replace(/\0.*/s, '');
  for (let at = 0; archive[at]; ) {
    const size = parseInt(field(at, SIZE_FIELD), 8);
    files.set(field(at, NAME_FIELD).replace(/^\.\//, ''), archive.subarray(at + TAR_BLOCK, at + TAR_BLOCK + size));
    at += TAR_BLOCK * (1 + Math.ceil(size / TAR_BLOCK));
  }
  return files;
}
