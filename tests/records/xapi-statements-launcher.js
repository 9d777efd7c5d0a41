// Starts the xapi-statements learning record store for tests: no database (models in memory, files in a folder),
// its client lookup served by a small auth endpoint here that knows one Basic credential, and every listening socket
// of the process bound to 127.0.0.1. Prints "ready PORT" once the store accepts connections.
// Usage: node xapi-statements-launcher.js <repository folder> <storage folder> <user> <key>
const http = require('http');
const net = require('net');
const path = require('path');

const [root, storageDir, user, key] = process.argv.slice(2);

const originalListen = net.Server.prototype.listen;
net.Server.prototype.listen = function (...args) {
    const callback = args.find((arg) => typeof arg === 'function');
    if (typeof args[0] === 'number' || (typeof args[0] === 'string' && /^\d+$/.test(args[0]))) {
        return originalListen.call(this, { port: Number(args[0]), host: '127.0.0.1' }, callback);
    }
    if (args[0] !== null && typeof args[0] === 'object') {
        args[0] = { ...args[0], host: '127.0.0.1' };
    }
    return originalListen.apply(this, args);
};

const expected = 'Basic ' + Buffer.from(`${user}:${key}`).toString('base64');
const client = {
    _id: '5988f0f00000000000000001',
    title: 'Larkmoor tests',
    authority: { objectType: 'Agent', name: 'Larkmoor tests', mbox: 'mailto:tests@larkmoor.example' },
    isTrusted: true,
    lrs_id: '5988f0f00000000000000000',
    organisation: '5988f0f00000000000000002',
    scopes: ['all'],
};
const auth = http.createServer((request, response) => {
    if (request.headers.authorization === expected) {
        response.writeHead(200, { 'Content-Type': 'application/json' });
        response.end(JSON.stringify(client));
    } else {
        response.writeHead(404);
        response.end();
    }
});

auth.listen(0, () => {
    const probe = net.createServer();
    probe.listen(0, () => {
        const port = probe.address().port;
        probe.close(() => {
            Object.assign(process.env, {
                MODELS_REPO: 'memory',
                STORAGE_REPO: 'local',
                FS_LOCAL_STORAGE_DIR: storageDir,
                EXPRESS_MORGAN_DIRECTORY: path.join(storageDir, 'accessLogs'),
                EVENTS_REPO: 'test',
                EXPRESS_PORT: String(port),
                AUTH_REPO: 'fetch',
                LL_CLIENT_INFO_ENDPOINT: `http://127.0.0.1:${auth.address().port}/auth`,
                WINSTON_CONSOLE_LEVEL: 'error',
            });
            require(path.join(root, 'node_modules', 'xapi-statements', 'dist', 'server'));
            const tryConnect = () => {
                const socket = net.connect(port, '127.0.0.1', () => {
                    socket.end();
                    process.stdout.write(`ready ${port}\n`);
                });
                socket.on('error', () => setTimeout(tryConnect, 50));
            };
            tryConnect();
        });
    });
});
