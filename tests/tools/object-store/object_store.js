// An object store for the upload tests, made of parts that owe nothing to the app: s3rver keeps the objects, the
// AWS SDK signs the presigned POSTs, and busboy reads the forms. s3rver accepts any signature on a POST and ignores
// its policy, so a check in front of it does what the real store does with a form before it lets it through: the
// signature must be the policy's, the policy must not have expired, and every field must meet a condition of it.
//
// Prints "ready URL" once it listens on loopback. Its routes:
//   GET  /presign?key=K[&lower=1][&temporary=1][&expires=S][&tamper=1][&status=N]  a signed target, as the backend
//                                                    hands it out; `status` signs a success_action_status field
//   GET  /received                                                   the last form that came in, as JSON
//   the rest goes to s3rver: a POST to the bucket only once the check has passed
'use strict';

const crypto = require('crypto');
const http = require('http');
const os = require('os');
const path = require('path');
const fs = require('fs');
const Busboy = require('busboy');
const S3rver = require('s3rver');
const { S3Client } = require('@aws-sdk/client-s3');
const { createPresignedPost } = require('@aws-sdk/s3-presigned-post');

const bucket = 'scans';
const region = 'eu-west-1';
const credentials = {
  lasting: { accessKeyId: 'AKIALASTING', secretAccessKey: crypto.randomBytes(20).toString('hex') },
  temporary: {
    accessKeyId: 'ASIATEMPORARY',
    secretAccessKey: crypto.randomBytes(20).toString('hex'),
    sessionToken: crypto.randomBytes(48).toString('base64'),
  },
};
let received = null;

function hmac(key, text) {
  return crypto.createHmac('sha256', key).update(text, 'utf8').digest();
}

async function presign(front, query) {
  const client = new S3Client({
    region,
    endpoint: front,
    forcePathStyle: true,
    credentials: query.get('temporary') ? credentials.temporary : credentials.lasting,
  });
  const signed = await createPresignedPost(client, {
    Bucket: bucket,
    Key: query.get('key'),
    Conditions: [['content-length-range', 1, 50 * 1024 * 1024]],
    Fields: query.get('status') ? { success_action_status: query.get('status') } : {},
    Expires: Number(query.get('expires') || 600),
  });
  const params = {};
  for (const [name, value] of Object.entries(signed.fields)) {
    params[query.get('lower') ? name.toLowerCase() : name] = value;
  }
  if (query.get('tamper')) {
    const name = Object.keys(params).find(n => n.toLowerCase() === 'x-amz-signature');
    params[name] = params[name].replace(/^./, c => (c === '0' ? '1' : '0'));
  }
  return { url: signed.url, params };
}

function readForm(request, body) {
  return new Promise((resolve, reject) => {
    const form = { fields: [], file: null };
    const busboy = new Busboy({ headers: request.headers });
    busboy.on('field', (name, value) => form.fields.push([name, value]));
    busboy.on('file', (name, stream, fileName, encoding, mediaType) => {
      const chunks = [];
      stream.on('data', chunk => chunks.push(chunk));
      stream.on('end', () => {
        form.fields.push([name, null]);
        if (name === 'file') form.file = { fileName, mediaType, size: Buffer.concat(chunks).length };
      });
    });
    busboy.on('finish', () => resolve(form));
    busboy.on('error', reject);
    busboy.end(body);
  });
}

// Gives the reason for refusing the form, or nothing when the real store would take it.
function refusal(form) {
  if (!form.file) return 'no file';
  const value = name => {
    const found = form.fields.find(([n, v]) => v !== null && n.toLowerCase() === name);
    return found ? found[1] : undefined;
  };
  const policyText = value('policy');
  if (!policyText) return 'no policy';
  if (value('x-amz-algorithm') !== 'AWS4-HMAC-SHA256') return 'an unknown algorithm';
  const [accessKeyId, date, scopeRegion, service, terminator] = (value('x-amz-credential') || '').split('/');
  const owner = Object.values(credentials).find(c => c.accessKeyId === accessKeyId);
  if (!owner || scopeRegion !== region || service !== 's3' || terminator !== 'aws4_request') return 'no credential';
  if (owner.sessionToken && value('x-amz-security-token') !== owner.sessionToken) return 'no security token';

  let key = hmac('AWS4' + owner.secretAccessKey, date);
  for (const part of [scopeRegion, service, terminator]) key = hmac(key, part);
  const expected = hmac(key, policyText).toString('hex');
  const given = Buffer.from(value('x-amz-signature') || '');
  if (given.length !== expected.length || !crypto.timingSafeEqual(given, Buffer.from(expected))) {
    return 'a signature that is not the policy\'s';
  }

  const policy = JSON.parse(Buffer.from(policyText, 'base64').toString('utf8'));
  if (!(Date.parse(policy.expiration) > Date.now())) return 'an expired policy';
  const covered = new Set(['policy', 'x-amz-signature', 'file']);
  const actual = name => (name === 'bucket' ? bucket : value(name));
  for (const condition of policy.conditions) {
    let name, holds;
    if (Array.isArray(condition)) {
      const [operator, subject, operand] = condition;
      if (operator === 'content-length-range') {
        if (form.file.size < subject || form.file.size > operand) return 'a file of the wrong size';
        continue;
      }
      name = String(subject).replace(/^\$/, '').toLowerCase();
      const text = actual(name);
      holds = text !== undefined && (operator === 'eq' ? text === operand : text.startsWith(operand));
    } else {
      [[name]] = Object.entries(condition);
      name = name.toLowerCase();
      holds = actual(name) === Object.values(condition)[0];
    }
    if (!holds) return `a field that breaks the policy: ${name}`;
    covered.add(name);
  }
  for (const [name, field] of form.fields) {
    const lower = name.toLowerCase();
    if (field !== null && !covered.has(lower) && !lower.startsWith('x-ignore-')) return `a field outside the policy: ${name}`;
  }
  return null;
}

function forward(store, request, body, response) {
  const onward = http.request(
    { host: '127.0.0.1', port: store, method: request.method, path: request.url, headers: request.headers },
    reply => {
      response.writeHead(reply.statusCode, reply.headers);
      reply.pipe(response);
    },
  );
  onward.on('error', error => response.writeHead(502).end(String(error)));
  onward.end(body);
}

async function main() {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'object-store-'));
  process.on('exit', () => fs.rmSync(folder, { recursive: true, force: true }));
  for (const signal of ['SIGTERM', 'SIGINT']) process.on(signal, () => process.exit(0));

  const s3 = new S3rver({ address: '127.0.0.1', port: 0, silent: true, directory: folder, configureBuckets: [{ name: bucket }] });
  const { port: store } = await s3.run();

  const server = http.createServer(async (request, response) => {
    const chunks = [];
    for await (const chunk of request) chunks.push(chunk);
    const body = Buffer.concat(chunks);
    const url = new URL(request.url, front);
    try {
      if (request.method === 'GET' && url.pathname === '/presign') {
        response.writeHead(200, { 'Content-Type': 'application/json' }).end(JSON.stringify(await presign(front, url.searchParams)));
      } else if (request.method === 'GET' && url.pathname === '/received') {
        response.writeHead(200, { 'Content-Type': 'application/json' }).end(JSON.stringify(received));
      } else if (request.method === 'POST' && url.pathname === `/${bucket}`) {
        const form = await readForm(request, body);
        const reason = refusal(form);
        received = { fields: form.fields.map(([name]) => name), file: form.file, refused: reason };
        if (reason) response.writeHead(403, { 'Content-Type': 'text/plain' }).end(`Refused: ${reason}`);
        else forward(store, request, body, response);
      } else {
        forward(store, request, body, response);
      }
    } catch (error) {
      response.writeHead(400, { 'Content-Type': 'text/plain' }).end(String(error));
    }
  });
  await new Promise(resolve => server.listen(0, '127.0.0.1', resolve));
  const front = `http://127.0.0.1:${server.address().port}`;
  process.stdout.write(`ready ${front}\n`);
}

main().catch(error => {
  process.stderr.write(`${error.stack}\n`);
  process.exit(1);
});
