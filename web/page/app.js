// The page: the stream's snapshots drawn and shown, the keyboard and mouse
// sent as the game's input, the testers' controls, the inspector. It opens
// on the game in 3D with the player's HUD (three.js is loaded on demand, so
// that the testers' map works without it); M or the bar's button switches
// to the testers' map and back.

import { Connection } from './connection.js';
import { HudView } from './hud_view.js';
import { InputMap } from './input_map.js';
import { Inspector } from './object_view.js';
import { LogPane } from './log_pane.js';
import { RecordControl } from './recorder.js';
import { ReplayBar } from './replay_bar.js';
import { ScenarioBox } from './scenario_box.js';
import { WorldView } from './world_view.js';

const $ = (id) => document.getElementById(id);
const ERROR_SHOWN_MS = 6000;

let state = null;
let errorTimer = null;

function showError(text) {
  const bar = $('error');
  bar.textContent = text;
  bar.hidden = false;
  clearTimeout(errorTimer);
  errorTimer = setTimeout(() => (bar.hidden = true), ERROR_SHOWN_MS);
}

const connection = new Connection({
  onHello: (hello) => {
    $('seat').textContent = 'connected';
    $('reconnect').hidden = true;
    $('console-limit').textContent =
      `A line runs at most ${hello.maxScenarioFrames} frames: a longer wait or frames is refused.`;
  },
  onState: show,
  onRefusal: showError,
  onLog: (event) => logPane.add(event),
  onLost: ({ why, retryInMs }) => {
    $('seat').textContent = retryInMs === null
      ? `cannot connect: ${why}`
      : `cannot connect: ${why}; trying again in ${Math.round(retryInMs / 1000)} s`;
    $('reconnect').hidden = retryInMs !== null;
  },
});

async function send(command) {
  const answer = await connection.send(command);
  if (answer?.did) $('did').textContent = answer.did;
  return answer;
}

const world = new WorldView($('world'));
const input = new InputMap(send);
const press = (id) => send({ op: 'press', target: id });
const hud = new HudView($('hud'), {
  press,
  slide: (id, value) => send({ op: 'slide', target: id, value }),
  choose: (id, value) => send({ op: 'choose', target: id, value }),
  inspect,
});

const logPane = new LogPane($('log'));
const inspector = new Inspector($('inspector-fields'), $('inspector'), connection);
const recordControl = new RecordControl($('record'), connection);
const replayBar = new ReplayBar($('replay'), send);
new ScenarioBox({ form: $('console-form'), line: $('console-line'), out: $('console-out'), connection });

function inspect(id) {
  world.selected = id;
  world.draw();
  inspector.pick(id);
}

function show(s) {
  state = s;
  window.frostline.state = s;
  document.body.classList.toggle('menu', s.world.ground.length === 0);
  $('scene').textContent = s.scene;
  $('clock').textContent = `frame ${s.frame} · ${s.time.toFixed(2)} s · time scale ${s.timeScale}`;
  $('pause').textContent = s.paused ? 'Go on' : 'Pause';
  $('step').disabled = !s.paused;
  if (document.activeElement !== $('speed')) $('speed').value = String(s.speed);
  const driving = s.driver === connection.id;
  $('seat').textContent = driving ? 'you drive' : s.driver ? `watching (${s.driver} drives)` : 'nobody drives';
  $('drive').hidden = driving;
  $('console').hidden = !s.inspect;
  $('quit').hidden = !s.quit;
  if (testers()) world.show(s);
  else view?.show(s);
  input.follow(s);
  hud.show(s.ui);
  recordControl.show(s);
  replayBar.show(s);
  inspector.show(s);
}

// ---- the game in 3D, or the testers' map ---------------------------------------

let view = null; // the 3D view and its HUD, once three.js has loaded

const testers = () => document.body.classList.contains('testers');

function setTesters(on) {
  document.body.classList.toggle('testers', on);
  document.body.classList.toggle('play', !on);
  $('mode').textContent = on ? '3D view' : 'Map';
  if (on) view?.pause();
  if (state) show(state);
}

async function open3d() {
  try {
    const { GameView } = await import('./game_view.js');
    view = new GameView($('view3d'), $('play'), { input, press, swipe: (swipe) => send({ op: 'input', swipe }) });
    view.hud.mapButton.addEventListener('click', () => setTesters(true));
    window.frostline.view = view;
    if (state && !testers()) view.show(state);
  } catch (e) {
    setTesters(true);
    showError(`the 3D view could not start (${e.message}); run "npm ci" in web/ for its three.js`);
  }
}
$('mode').addEventListener('click', () => (view ? setTesters(!testers()) : open3d()));

// ---- the keyboard and the mouse ----------------------------------------------

const typing = (e) => e.target.closest('input, select, textarea');

document.addEventListener('keydown', (e) => {
  if (typing(e) || e.ctrlKey || e.metaKey || e.altKey) return;
  if (input.keyDown(e.code)) return e.preventDefault();
  if (e.code === 'KeyP') togglePause();
  if (e.code === 'KeyN') step();
  if (e.code === 'KeyM' && view) setTesters(!testers());
});
document.addEventListener('keyup', (e) => {
  if (input.keyUp(e.code)) e.preventDefault();
});
window.addEventListener('blur', () => input.releaseAll());

const canvas = $('world');
canvas.addEventListener('mousemove', (e) => {
  if (!state) return;
  world.mouse = [e.offsetX, e.offsetY];
  input.aim(...world.toWorld(e.offsetX, e.offsetY));
  world.draw();
});
canvas.addEventListener('mouseleave', () => {
  world.mouse = null;
  world.draw();
});
canvas.addEventListener('click', (e) => {
  const picked = world.pick(e.offsetX, e.offsetY);
  if (picked) inspect(picked.id);
});
canvas.addEventListener('wheel', (e) => {
  e.preventDefault();
  world.zoom(e.deltaY < 0 ? 1.25 : 0.8);
}, { passive: false });

// ---- the testers' controls ----------------------------------------------------

function togglePause() {
  send({ op: 'time', paused: !state?.paused });
}
function step() {
  send({ op: 'step' });
}
$('pause').addEventListener('click', togglePause);
$('step').addEventListener('click', step);
$('speed').addEventListener('change', (e) => {
  const v = e.target.value;
  send({ op: 'time', speed: v === 'max' ? 'max' : Number(v) });
});
$('drive').addEventListener('click', () => send({ op: 'drive' }));
$('start').addEventListener('click', () => send({ op: 'start' }));
$('reconnect').addEventListener('click', () => connection.open());

window.frostline = { state: null, connection, world, view: null };
connection.open();
open3d();
